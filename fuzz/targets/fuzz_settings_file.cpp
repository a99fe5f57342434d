// The program's settings file as the main window reads it at start: the
// window size against the screen, the first-run mark, the language, and the
// font size step. Any file gives a usable start: a positive size that is the
// stored one only when it fits the screen (and a widget), else the default,
// and a font offset of -2, 0 or 2.
//
// Input: screen width and height (two bytes each; 0 by 0 is no screen) |
// the file, in the settings' INI form.
#include "FuzzSupport.h"

#include "core/common/style/VXFonts.h"
#include "ui/pages/device_connection/StartPreferences.h"

#include <QSettings>
#include <QWidget>

using namespace velantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    fuzz::Input in(data, size);
    const int width = int(in.integer(2));
    const int height = int(in.integer(2));
    const QSize screen = width == 0 && height == 0 ? QSize() : QSize(width, height);
    const fuzz::MemoryFile file(in.rest());
    QSettings settings(file.path(), QSettings::IniFormat);

    const StartPreferences start = readStartPreferences(settings, screen);
    if (start.size != StartPreferences::kDefaultSize) {
        if (start.size.width() <= 0 || start.size.height() <= 0 ||
            start.size.width() > QWIDGETSIZE_MAX || start.size.height() > QWIDGETSIZE_MAX)
            fuzz::fail("a start size no window can have");
        if (!screen.isEmpty() &&
            (start.size.width() > screen.width() || start.size.height() > screen.height()))
            fuzz::fail("a start size larger than the screen");
    }

    VXFonts fonts;
    fonts.applyFontSizePreference(settings.value(prefs::kFontSize));
    if (fonts.offset() != -2 && fonts.offset() != 0 && fonts.offset() != 2)
        fuzz::fail("a font offset no step gives");
    return 0;
}
