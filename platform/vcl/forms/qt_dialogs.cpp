/*
 * Puts the dialog service's questions to the user in real Qt dialogs and turns the answers back
 * into the class library's values. Message boxes are built by MakeQtMessageBox, which keeps each
 * added widget paired with the button it stands for; ShowMessageQuestion uses those pairs to map
 * the clicked widget back to a modal result. The file dialog converts the filter string with
 * ToQtNameFilters and crosses between Windows and host paths on the way in and out. Font choice
 * goes to the font dialog form, and colours go through Qt's colour dialog.
 */
#include "vcl/forms/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "vcl/forms/font_dialog_form.h"
#include "vcl/forms/host_paths.h"
#include "vcl/forms/qt_graphics.h"
#include "vcl/forms/qt_text.h"

namespace {

// Room in a title bar beside its caption: the window icon and the minimize,
// maximize and close buttons.
constexpr int kTitleBarExtras = 120;

// Maps each message-dialog button to a Qt standard button. mbAll has no Qt counterpart, so
// NoButton signals the caller to add it by hand.
QMessageBox::StandardButton StandardButtonOf(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return QMessageBox::Yes;
        case mbNo: return QMessageBox::No;
        case mbOK: return QMessageBox::Ok;
        case mbCancel: return QMessageBox::Cancel;
        case mbAbort: return QMessageBox::Abort;
        case mbRetry: return QMessageBox::Retry;
        case mbIgnore: return QMessageBox::Ignore;
        case mbAll: return QMessageBox::NoButton;  // added as a custom button
        case mbNoToAll: return QMessageBox::NoToAll;
        case mbYesToAll: return QMessageBox::YesToAll;
        case mbHelp: return QMessageBox::Help;
    }
    return QMessageBox::NoButton;
}

// mtCustom and any value outside the switch get no icon.
QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return QMessageBox::Warning;
        case mtError: return QMessageBox::Critical;
        case mtInformation: return QMessageBox::Information;
        case mtConfirmation: return QMessageBox::Question;
        case mtCustom: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Takes the '|'-separated text two parts at a time. An unpaired last part is dropped, so "A|*.a|B"
// gives only "A (*.a)".
QStringList ToQtNameFilters(const std::string& filter) {
    QStringList filters;
    const QStringList parts = ToQString(filter).split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return filters;
}

TQtMessageBox MakeQtMessageBox(const TMessageQuestion& question) {
    TQtMessageBox made;
    made.Box = std::make_unique<QMessageBox>(IconOf(question.DlgType), ToQString(question.Caption),
                                             ToQString(question.Text));
    QMessageBox& box = *made.Box;
    const TMsgDlgBtn defaultButton = DefaultButtonOf(question);
    // Buttons are added in the enum's order, mbYes through mbHelp, whatever order the caller has
    // in mind.
    for (int b = mbYes; b <= mbHelp; ++b) {
        const auto button = static_cast<TMsgDlgBtn>(b);
        if (!question.Buttons.Contains(button)) continue;
        // The All button is added as a custom "All" button with the accept role, since
        // StandardButtonOf gives it NoButton.
        QPushButton* added = button == mbAll ? box.addButton("All", QMessageBox::AcceptRole)
                                             : box.addButton(StandardButtonOf(button));
        // Only a button actually added can become the default; a default not in Buttons leaves
        // Qt's own choice.
        if (button == defaultButton) box.setDefaultButton(added);
        made.Buttons.emplace_back(added, button);
    }
    // The box sizes itself to its text only; a caption longer than that
    // would be cut in the title bar. A spacer row as wide as the caption
    // (with room for the title bar's icon and buttons) keeps it whole.
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
    // The spacer goes in a new last row spanning every column. If the box's layout is not a grid,
    // no widening is done.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(titleWidth + kTitleBarExtras, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return made;
}

TModalResult TQtDialogs::ShowMessageQuestion(const TMessageQuestion& question) {
    // The box lives only for this call; its unique_ptr deletes it when `made` goes out of scope.
    const TQtMessageBox made = MakeQtMessageBox(question);
    made.Box->exec();
    // Finds which added widget was clicked. If none matches, for example when the box is closed
    // without a button, the answer is mrCancel.
    for (const auto& [widget, button] : made.Buttons) {
        if (made.Box->clickedButton() == widget) return ModalResultOf(button);
    }
    return mrCancel;
}

// `value` is written only when the user accepts, so a cancel leaves the caller's text untouched.
bool TQtDialogs::AskInput(const TInputQuestion& question, std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, ToQString(question.Caption), ToQString(question.Prompt),
                                               QLineEdit::Normal, ToQString(question.Value), &ok);
    if (ok) value = FromQString(text);
    return ok;
}

bool TQtDialogs::ChooseFile(const TFileQuestion& question, TFileAnswer& answer) {
    QFileDialog dialog(nullptr, ToQString(question.Title));
    dialog.setAcceptMode(question.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without ofFileMustExist any name may be typed, including one that does not exist yet.
    dialog.setFileMode(question.Options.Contains(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!question.Options.Contains(ofOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = ToQtNameFilters(question.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1. A value of 0 or beyond the list leaves Qt's initial filter
    // selected.
    if (question.FilterIndex >= 1 && question.FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[question.FilterIndex - 1]);
    }
    const std::string initialDir = HostPathOfWindows(question.InitialDir);
    if (!initialDir.empty()) dialog.setDirectory(QString::fromStdString(initialDir));
    if (!question.FileName.empty()) {
        const std::string hostName = HostPathOfWindows(question.FileName);
        // If the name has no host path, the raw Windows name is offered as typed.
        dialog.selectFile(hostName.empty() ? ToQString(question.FileName) : QString::fromStdString(hostName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    answer.FileName = WindowsPathOfHost(dialog.selectedFiles().front().toStdString());
    // indexOf gives -1 when the chosen filter is not in the list, which becomes 0 and is then
    // raised to 1.
    answer.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.FilterIndex < 1) answer.FilterIndex = 1;
    return true;
}

bool TQtDialogs::ChooseFont(TFont& font) { return ExecuteFontDialogForm(font); }

bool TQtDialogs::ChooseColor(TColor& color) {
    // Qt returns an invalid colour when the dialog is cancelled, so `color` is changed only on a
    // real choice.
    const QColor chosen = QColorDialog::getColor(ToQColor(color));
    if (!chosen.isValid()) return false;
    color = FromQColor(chosen);
    return true;
}
