#include "vcl/forms/font_faces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <array>
#include <string_view>

#include "vcl/forms/application.h"
#include "vcl/forms/qt_text.h"

namespace {

// Where Debian's fonts-wine keeps its faces.
constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";

struct StandIn {
    std::string_view windowsName;
    std::string_view face;
};

// Families shown with a face of another name.
constexpr std::array<StandIn, 17> kStandIns{{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Black", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Georgia", "Liberation Serif"},
    {"Palatino Linotype", "Liberation Serif"},
    {"Cambria", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Consolas", "Liberation Mono"},
    {"Microsoft Sans Serif", "MS Sans Serif"},
    {"Verdana", "DejaVu Sans"},
    {"Trebuchet MS", "DejaVu Sans"},
    {"Lucida Sans Unicode", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
}};

bool Installed(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

}  // namespace

void InstallWindowsFontFaces() {
    // The flag is set only once an application exists, so the call made back from
    // EnsureQtApplication does the work.
    static bool installed = false;
    if (installed) return;
    if (QCoreApplication::instance() == nullptr) {
        EnsureQtApplication();  // which comes back here
        return;
    }
    installed = true;
    const QDir wine(kWineFontFolder);
    for (const QString& file : wine.entryList({"*.ttf"}, QDir::Files)) QFontDatabase::addApplicationFont(wine.filePath(file));
    for (const StandIn& standIn : kStandIns) {
        const QString name = QString::fromLatin1(standIn.windowsName.data(), static_cast<qsizetype>(standIn.windowsName.size()));
        const QString face = QString::fromLatin1(standIn.face.data(), static_cast<qsizetype>(standIn.face.size()));
        if (!Installed(name) && Installed(face)) QFont::insertSubstitution(name, face);
    }
}

std::string HostFaceOf(const std::string& windowsName) {
    InstallWindowsFontFaces();
    // QFontInfo reports the family Qt matched after substitution.
    return FromQString(QFontInfo(QFont(ToQString(windowsName))).family());
}
