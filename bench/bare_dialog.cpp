// The floor for Motrix's start-up: a bare Qt dialog with a chooser of 1,000 vehicle labels,
// shown at the dashboard's size, saved as a PNG and ended the way `Motrix --screenshot`
// ends (the same 50 ms after showing, then a grab of the window and straight out).
//
//   motrix-bench-bare-dialog WIDTH HEIGHT ITEMS FILE.png
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Run by motrix-bench-startup-process, which gives the arguments; without them there is
    // nothing to measure, and no display is needed to say so.
    if (argc != 5) {
        std::fputs("usage: motrix-bench-bare-dialog WIDTH HEIGHT ITEMS FILE.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int items = std::atoi(argv[3]);
    const QString file = QString::fromLocal8Bit(argv[4]);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Motrix"));
    dialog.setFixedSize(width, height);
    auto* chooser = new QComboBox(&dialog);
    chooser->setGeometry(4, 70, width / 2, 40);
    QStringList labels;
    for (int i = 0; i < items; ++i)
        labels << QStringLiteral("%1 Make%2 - P%3-%4")
                      .arg(1990 + i % 30)
                      .arg(QChar(u'A' + i % 26))
                      .arg(i % 10)
                      .arg(QChar(u'A' + i / 26 % 26));
    chooser->addItems(labels);
    chooser->setCurrentIndex(0);
    dialog.show();
    QTimer::singleShot(50, &dialog, [&dialog, file] {
        const bool saved = dialog.grab().save(file, "PNG");
        std::fflush(nullptr);
        std::_Exit(saved ? 0 : 1);
    });
    return app.exec();
}
