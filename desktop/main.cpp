// Motrix on the desktop: sets up the device folder, the storage card and the windows, then
// runs the program.
//
//   Motrix [--device DIR] [--card DIR] [--scale N] [--do ID]... [--type ID=TEXT]...
//          [--screenshot FILE]
//   Motrix --list-screens
//   Motrix --help | --version
//
// --do ID acts on each dialog as it shows, one ID per dialog: a command of its menu or
// toolbar, else a click on its control ID. --screenshot FILE saves the first dialog shown
// after the last --do as a PNG and ends the program; before that, each --type types TEXT
// into its control of that dialog, in order, as the user would (a combo box item of that
// text is picked). Scripts use them for screenshots.
// --list-screens prints every screen, a line each: its name and the --do steps that reach it.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/motrix_app.h"
#include "platform/files.h"
#include "platform/qt/qt_user_interface.h"
#include "platform/text.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "resources/screens.h"

namespace {

struct Options {
    std::string device, card, screenshot;
    int scale = 0;
    std::deque<int> actions;
    std::vector<std::pair<int, std::u16string>> typing;
};

void Usage(std::FILE* out) {
    std::fputs(
        "usage: Motrix [--device DIR] [--card DIR] [--scale N] [--do ID]... [--type ID=TEXT]... "
        "[--screenshot FILE]\n",
        out);
}

void Help() {
    std::printf(
        "Usage: Motrix [OPTION]...\n"
        "Keeps the maintenance and fuel log of your vehicles.\n"
        "\n"
        "Options:\n"
        "  --device DIR       use the device folder DIR (default: %s)\n"
        "  --card DIR         use DIR as the storage card (default: the first removable\n"
        "                     medium under /media/$USER or /run/media/$USER)\n"
        "  --scale N          draw the windows at the whole-number scale N (1 to 16)\n"
        "  --do ID            send the command or click ID to the next window that opens\n"
        "  --screenshot FILE  save the window shown after the last --do as PNG and end\n"
        "  --list-screens     list the screens and the --do steps that reach them, and end\n"
        "  -h, --help         show this help and exit\n"
        "  --version          show the version and exit\n"
        "\n"
        "Qt's own options (such as -platform offscreen) are taken as well. See Motrix(1).\n",
        platform::DefaultDeviceFolder().c_str());
}

// Help and version are answered before the application object exists, so that they
// need no display.
void AnswerHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--device" || arg == "--card" || arg == "--scale" || arg == "--do" || arg == "--screenshot") {
            ++i;  // its value, whatever it reads
        } else if (arg == "--help" || arg == "-h") {
            Help();
            std::exit(0);
        } else if (arg == "--version") {
            std::printf("Motrix %s\n", MOTRIX_VERSION);
            std::exit(0);
        }
    }
}

bool ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v <= 0 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

// A scale is a whole number from 1 to 16; anything else is refused with the reason.
bool ParseScale(const char* text, int& scale) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < 1 || v > 16) {
        std::fprintf(stderr, "Motrix: --scale takes a whole number from 1 to 16, not \"%s\"\n", text);
        return false;
    }
    scale = static_cast<int>(v);
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--device") {
            o.device = value;
        } else if (arg == "--card") {
            o.card = value;
        } else if (arg == "--screenshot") {
            o.screenshot = value;
        } else if (arg == "--scale") {
            if (!ParseScale(value, o.scale)) return false;
        } else if (arg == "--do") {
            int id = 0;
            if (!ParseNumber(value, id)) return false;
            o.actions.push_back(id);
        } else if (arg == "--type") {
            const char* equals = std::strchr(value, '=');
            int id = 0;
            if (!equals || !ParseNumber(std::string(value, equals).c_str(), id)) return false;
            o.typing.emplace_back(id, platform::FromUtf8(equals + 1));
        } else {
            return false;
        }
    }
    return true;
}

// Types into a control as the user would; a combo box item of the text is picked instead.
void Type(platform::Dialog& dialog, int id, const std::u16string& text) {
    const platform::ControlState* c = dialog.FindControl(id);
    if (!c) {
        std::fprintf(stderr, "Motrix: dialog %d has no control %d\n", dialog.Id(), id);
        return;
    }
    for (size_t i = 0; i < c->items.size(); ++i) {
        if (c->items[i].text == text) {
            dialog.UserPicked(id, static_cast<int>(i));
            return;
        }
    }
    dialog.UserTyped(id, text);
}

void Act(platform::Dialog& dialog, int id) {
    const platform::CommandBar* bar = dialog.GetCommandBar();
    if (bar && bar->HasCommand(id)) dialog.UserCommand(id);
    else if (dialog.FindControl(id)) dialog.UserClicked(id);
    else std::fprintf(stderr, "Motrix: dialog %d has no command or control %d\n", dialog.Id(), id);
}

void ListScreens() {
    for (const Screen& screen : ProgramScreens()) {
        std::printf("%s", screen.name);
        for (int step : screen.steps)
            if (step != 0) std::printf(" %d", step);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before the application object, which would need a display.
    if (argc == 2 && std::string(argv[1]) == "--list-screens") {
        ListScreens();
        return 0;
    }
    AnswerHelpOrVersion(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Motrix"));
    QApplication::setApplicationVersion(QStringLiteral(MOTRIX_VERSION));
    // The desktop matches the windows to Motrix.desktop (its icon and name) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("Motrix"));
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage(stderr);
        std::fputs("Try 'Motrix --help' for more information.\n", stderr);
        return 2;
    }

    platform::SetDeviceFolder(options.device.empty() ? platform::DefaultDeviceFolder()
                                                     : std::filesystem::path(options.device));
    if (!platform::PrepareDeviceFolder()) {
        std::fprintf(stderr, "Motrix: cannot prepare the device folder %s\n", platform::DeviceFolder().c_str());
        return 1;
    }
    if (!options.card.empty()) platform::SetStorageCard(std::filesystem::path(options.card));
    else platform::SetStorageCard(platform::FindRemovableMedium());

    // A scale whose windows would not fit the screen is lowered to the largest that fits.
    if (options.scale > 0) {
        const int fitting = platform::qt::QtUserInterface::LargestFittingScale();
        if (options.scale > fitting) {
            std::fprintf(stderr, "Motrix: --scale %d does not fit the screen; using %d\n", options.scale, fitting);
            options.scale = fitting;
        }
    }
    platform::qt::QtUserInterface ui(options.scale);
    ui.SetShownHook([&options](platform::Dialog& dialog, QWidget& window) {
        if (!options.actions.empty()) {
            const int id = options.actions.front();
            options.actions.pop_front();
            QTimer::singleShot(0, &window, [&dialog, id] {
                if (dialog.IsOpen() && !dialog.HasEnded()) Act(dialog, id);
            });
        } else if (!options.screenshot.empty()) {
            const std::string file = options.screenshot;
            options.screenshot.clear();
            for (const auto& [id, text] : options.typing)
                if (dialog.IsOpen() && !dialog.HasEnded()) Type(dialog, id, text);
            QTimer::singleShot(50, &window, [&window, file] {
                const bool saved = window.grab().save(QString::fromStdString(file), "PNG");
                if (!saved) std::fprintf(stderr, "Motrix: cannot write %s\n", file.c_str());
                std::fflush(nullptr);
                // Straight out, so that a screenshot leaves the data exactly as it found it.
                std::_Exit(saved ? 0 : 1);
            });
        }
    });
    return RunMotrix();
}
