// A build step: writes Fusion's group frame image, decoded, as a C++ header. The style then
// draws the frame from memory: decoding an image at run time makes Qt load and ask every image
// plugin, three of them with libjpeg, at each start.
// Usage: embed_fusion_group_image OUTPUT.h

#include <QApplication>
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: embed_fusion_group_image OUTPUT.h\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The image is a resource of the widgets library, which a QApplication links in.
    QApplication application(argc, argv);
    const QImage image =
        QImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr,
                     "embed_fusion_group_image: Qt's widgets library has no Fusion image\n");
        return 1;
    }
    QByteArray header = "// Written by embed_fusion_group_image at build time.\n#pragma once\n\n";
    header += "// Fusion's group frame image, premultiplied ARGB, one 32-bit word a pixel.\n";
    header += "inline constexpr int kFusionGroupImageWidth = " + QByteArray::number(image.width()) +
              ";\n";
    header +=
        "inline constexpr int kFusionGroupImageHeight = " + QByteArray::number(image.height()) +
        ";\n";
    header += "inline constexpr unsigned kFusionGroupImagePixels[] = {";
    for (int y = 0; y < image.height(); ++y) {
        header += "\n   ";
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            header += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + "u,";
    }
    header += "\n};\n";
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(header) != header.size()) {
        std::fprintf(stderr, "embed_fusion_group_image: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
