// Build step: draws the skins' arrow images into a folder and writes the resource list that
// compiles them into the editor. Usage: qx-arrow-images OUTPUT_DIR (writes OUTPUT_DIR/skin_arrows.qrc).

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <set>
#include <string>

#include "ui/shell/skin_colours.h"

namespace {

using qx::skins::Pointing;

// A filled triangle pointing up or down.
QImage arrowImage(Pointing pointing, const QColor& colour, int width, int height)
{
    // The image starts fully transparent, so only the triangle is opaque in the saved PNG.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // No pen, so only the brush fills the triangle and no outline is drawn around it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath path;
    const qreal w = width, h = height;
    // Down puts the base along the top edge and the apex at the bottom middle; for an 8 by 4 image
    // the corners are (0,0), (8,0) and (4,4). Up mirrors this vertically.
    if (pointing == Pointing::Down) {
        path.moveTo(0, 0);
        path.lineTo(w, 0);
        path.lineTo(w / 2, h);
    } else {
        path.moveTo(0, h);
        path.lineTo(w, h);
        path.lineTo(w / 2, 0);
    }
    path.closeSubpath();
    painter.drawPath(path);
    return image;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qx-arrow-images OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "qx-arrow-images: cannot create %s\n", argv[1]);
        return 1;
    }
    // The set skips a combination whose file name was already drawn, keeping the first image, and
    // keeps the names sorted for the resource list.
    std::set<std::string> names;
    for (const qx::skins::Colours& colours : qx::skins::kColours) {
        for (const qx::skins::Arrow& arrow : qx::skins::kArrows) {
            const std::string name = qx::skins::arrowFileName(arrow, colours);
            if (!names.insert(name).second)
                continue;
            // The arrow picks which of the skin's colour fields to use through a pointer to
            // member.
            const QImage image = arrowImage(arrow.pointing, QColor(colours.*arrow.colour), arrow.width, arrow.height);
            if (!image.save(out.filePath(QString::fromStdString(name)), "PNG")) {
                std::fprintf(stderr, "qx-arrow-images: cannot write %s\n", name.c_str());
                return 1;
            }
        }
    }
    // Each file entry is a bare name, which rcc resolves against the folder holding the .qrc,
    // where the images were saved.
    std::string qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"";
    qrc += qx::skins::kArrowPrefix;
    qrc += "\">\n";
    for (const std::string& name : names)
        qrc += "  <file>" + name + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    QFile list(out.filePath(QStringLiteral("skin_arrows.qrc")));
    // A short write counts as a failure too.
    if (!list.open(QIODevice::WriteOnly) ||
        list.write(qrc.data(), static_cast<qint64>(qrc.size())) != static_cast<qint64>(qrc.size())) {
        std::fprintf(stderr, "qx-arrow-images: cannot write skin_arrows.qrc\n");
        return 1;
    }
    return 0;
}
