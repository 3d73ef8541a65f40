#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"
#include "testkit/ByteWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

// The public BMP Suite: good files every reader should show, questionable ones it may show,
// bad ones it must turn away cleanly. It stays outside the project; without it these skip.

namespace {

using testkit::Bytes;

QString SuiteDir() {
    const char* overridden = std::getenv("CHUNKSCOPE_BMPSUITE");
    return QString::fromUtf8(overridden != nullptr ? overridden : CHUNKSCOPE_BMPSUITE_DIR);
}

Bytes ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

std::uint32_t LittleEndian(const Bytes& bytes, std::size_t offset, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::uint32_t{bytes.at(offset + i)} << (8 * i);
    }
    return value;
}

// The size the file's own header gives, read here without any BMP reader.
QSize HeaderSize(const Bytes& bmp) {
    if (LittleEndian(bmp, 14, 4) == 12) {
        return {static_cast<int>(LittleEndian(bmp, 18, 2)),
                static_cast<int>(LittleEndian(bmp, 20, 2))};
    }
    const auto height = static_cast<std::int32_t>(LittleEndian(bmp, 22, 4));
    return {static_cast<int>(LittleEndian(bmp, 18, 4)), std::abs(height)};
}

// The suite's page shows each file after the renderings of how it should look.
std::map<QString, QStringList> References(const QString& dir) {
    QFile page(dir + "/html/bmpsuite.html");
    std::map<QString, QStringList> references;
    if (!page.open(QIODevice::ReadOnly)) {
        return references;
    }
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\">"));
    QStringList pending;
    for (auto match = image.globalMatch(html); match.hasNext();) {
        const QString source = match.next().captured(1);
        if (!source.startsWith(QStringLiteral("../"))) {
            pending << dir + "/html/" + source;
            continue;
        }
        references[QDir::cleanPath(dir + "/html/" + source)] = pending;
        pending.clear();
    }
    return references;
}

QStringList SuiteFiles(const QString& folder) {
    const QDir dir(SuiteDir() + "/" + folder);
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name)) {
        files << QDir::cleanPath(dir.filePath(name));
    }
    return files;
}

class BmpSuiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(SuiteDir()).exists()) {
            GTEST_SKIP() << "no BMP Suite at " << SuiteDir().toStdString();
        }
    }
};

// The largest difference of a colour component from the rendering.
int Difference(const TBitmap& picture, const QImage& reference) {
    const QImage expected = reference.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const TColor got = picture.Pixel(x, y);
            largest = std::max({largest, std::abs(qRed(want) - RedOf(got)),
                                std::abs(qGreen(want) - GreenOf(got)),
                                std::abs(qBlue(want) - BlueOf(got))});
        }
    }
    return largest;
}

TEST_F(BmpSuiteTest, GoodFilesLoadAtTheirSizeAsRendered) {
    const std::map<QString, QStringList> references = References(SuiteDir());
    const QStringList files = SuiteFiles(QStringLiteral("g"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(name.toStdString());
        const Bytes file = ReadAll(path);
        TBitmap picture;
        ASSERT_NO_THROW(picture = FromQImage(BmpFile::Load(file)));
        const QSize size = HeaderSize(file);
        ASSERT_EQ(picture.Width(), size.width());
        ASSERT_EQ(picture.Height(), size.height());
        const auto reference = references.find(path);
        if (reference == references.end()) {
            continue;
        }
        bool compared = false;
        for (const QString& rendering : reference->second) {
            const QImage expected(rendering);
            if (expected.size() != size) {
                continue;
            }
            compared = true;
            // Five-bit channels are widened by shifting, which can differ from the rendering
            // by up to 7; everything else must match exactly.
            const int allowed = name.startsWith(QStringLiteral("rgb16")) ? 7 : 0;
            EXPECT_LE(Difference(picture, expected), allowed) << rendering.toStdString();
        }
        EXPECT_TRUE(compared) << "no rendering of the file's size";
    }
}

// Each one loads or is turned away with one of the reader's texts; none may crash, read past
// its bytes (the sanitizers watch) or allocate wildly.
TEST_F(BmpSuiteTest, QuestionableAndBadFilesLoadOrFailCleanly) {
    for (const QString& folder : {QStringLiteral("q"), QStringLiteral("b")}) {
        const QStringList files = SuiteFiles(folder);
        ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& path : files) {
            SCOPED_TRACE(path.toStdString());
            try {
                EXPECT_FALSE(FromQImage(BmpFile::Load(ReadAll(path))).Empty());
            } catch (const BitmapReadError& error) {
                const std::string text = error.what();
                EXPECT_TRUE(text == BmpFile::StreamReadErrorText ||
                            text == BmpFile::InvalidBitmapText)
                    << text;
            } catch (const OutOfMemoryError& error) {
                EXPECT_TRUE(std::string(error.what()).starts_with("Out of memory: "))
                    << error.what();
            }
        }
    }
}

} // namespace
