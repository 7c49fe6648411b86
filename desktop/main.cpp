// Motrix on the desktop: sets up the device folder, the storage card and the windows, then
// runs the program.
//
//   Motrix [--device DIR] [--card DIR] [--scale N] [--do ID]... [--screenshot FILE]
//   Motrix --list-screens
//
// --do ID acts on each dialog as it shows, one ID per dialog: a command of its menu or
// toolbar, else a click on its control ID. --screenshot FILE saves the first dialog shown
// after the last --do as a PNG and ends the program; scripts use the two for screenshots.
// --list-screens prints every screen, a line each: its name and the --do steps that reach it.
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "app/motrix_app.h"
#include "platform/files.h"
#include "platform/qt/qt_user_interface.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "resources/screens.h"

namespace {

struct Options {
    std::string device, card, screenshot;
    int scale = 0;
    std::deque<int> actions;
};

void Usage(std::FILE* out) {
    std::fputs("usage: Motrix [--device DIR] [--card DIR] [--scale N] [--do ID]... [--screenshot FILE]\n", out);
}

bool ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v <= 0 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--device") {
            o.device = value;
        } else if (arg == "--card") {
            o.card = value;
        } else if (arg == "--screenshot") {
            o.screenshot = value;
        } else if (arg == "--scale") {
            if (!ParseNumber(value, o.scale) || o.scale > 16) return false;
        } else if (arg == "--do") {
            int id = 0;
            if (!ParseNumber(value, id)) return false;
            o.actions.push_back(id);
        } else {
            return false;
        }
    }
    return true;
}

void Act(platform::Dialog& dialog, int id) {
    const platform::CommandBar* bar = dialog.GetCommandBar();
    if (bar && bar->HasCommand(id))
        dialog.UserCommand(id);
    else if (dialog.FindControl(id))
        dialog.UserClicked(id);
    else
        std::fprintf(stderr, "Motrix: dialog %d has no command or control %d\n", dialog.Id(), id);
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Motrix"));
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage(stderr);
        return 2;
    }

    platform::SetDeviceFolder(options.device.empty() ? platform::DefaultDeviceFolder()
                                                     : std::filesystem::path(options.device));
    if (!platform::PrepareDeviceFolder()) {
        std::fprintf(stderr, "Motrix: cannot prepare the device folder %s\n", platform::DeviceFolder().c_str());
        return 1;
    }
    if (!options.card.empty())
        platform::SetStorageCard(std::filesystem::path(options.card));
    else
        platform::SetStorageCard(platform::FindRemovableMedium());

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
