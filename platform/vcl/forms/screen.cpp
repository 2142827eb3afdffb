/*
 * Keeps the program-wide cursor as a single Qt override cursor and reads the primary screen's size
 * and the style's caption height, calling EnsureQtApplication before each Qt access.
 */
#include "vcl/forms/screen.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "vcl/forms/application.h"

TScreen* Screen = new TScreen(nullptr);

namespace {

Qt::CursorShape ShapeOf(TCursor cursor) {
    switch (cursor) {
        case crHourGlass: return Qt::WaitCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        // Cursor values with no mapping, crArrow among them, show the arrow.
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

void TScreen::SetCursor(TCursor cursor) {
    EnsureQtApplication();
    if (cursor == cursor_) return;
    // Qt stacks override cursors, so the old one is popped before the new one is pushed; exactly
    // one stays pushed while cursor_ is not crDefault.
    if (cursor_ != crDefault) QApplication::restoreOverrideCursor();
    cursor_ = cursor;
    if (cursor_ != crDefault) QApplication::setOverrideCursor(QCursor(ShapeOf(cursor_)));
}

int32_t TScreen::Width() const {
    EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 0 is returned.
    return screen != nullptr ? screen->geometry().width() : 0;
}

int32_t TScreen::Height() const {
    EnsureQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

int32_t TScreen::CaptionHeight() const {
    EnsureQtApplication();
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}
