// motrix-prepare-art OUTDIR SCALES FILE.svg...: renders every drawing at each of the whole
// scales (a list such as "1,2") into OUTDIR, the pictures the program then takes as they are
// instead of rendering them at start-up. Run by the build; exits non-zero, naming the file,
// on a drawing it cannot read or a picture it cannot write.
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "platform/qt/drawing_render.h"

int main(int argc, char** argv) {
    bool valid = argc >= 4;
    std::vector<int> scales;
    for (const QString& text : QString::fromLocal8Bit(valid ? argv[2] : "").split(u',')) {
        bool ok = false;
        scales.push_back(text.toInt(&ok));
        valid = valid && ok && scales.back() >= 1;
    }
    if (!valid) {
        std::fputs("usage: motrix-prepare-art OUTDIR SCALE[,SCALE...] FILE.svg...\n", stderr);
        return 2;
    }
    // The drawings are paths and fills only (the artwork's check refuses text), which paint
    // into a picture without a GUI application or a screen.
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    for (int i = 3; i < argc; ++i) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "motrix-prepare-art: cannot read the drawing %s\n", argv[i]);
            return 1;
        }
        for (const int scale : scales) {
            const QImage picture = platform::qt::RenderDrawing(renderer, renderer.defaultSize() * scale);
            QFile out(outDir + u'/' + platform::qt::PreparedPictureName(QFileInfo(svg).completeBaseName(), scale));
            const auto bytes = reinterpret_cast<const char*>(picture.constBits());
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes, picture.sizeInBytes()) != picture.sizeInBytes() ||
                !out.flush()) {
                std::fprintf(stderr, "motrix-prepare-art: cannot write %s\n", qPrintable(out.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
