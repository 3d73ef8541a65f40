/*
 * Encodes the picture as PNG in memory and hands it, with the image itself, to one QMimeData
 * object, which the clipboard then owns and deletes.
 */
#include "imageio/ClipboardImage.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>

void CopyImageToClipboard(const QImage& image) {
    if (image.isNull()) {
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, QByteArrayLiteral("png")).write(image);
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
}
