// The bitmap preview's reader on any BMP_ or FBMP body: the header checks, Qt's codec behind
// them, and the copy into our own bitmap, as the preview does it.

#include "FuzzInput.h"

#include "graphics/Bitmap.h"
#include "iff/Limits.h"
#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const QImage image = BmpFile::Load(std::span<const std::uint8_t>(data, size));
        const TBitmap picture = FromQImage(image);
        if (std::int64_t{picture.Width()} * picture.Height() > MaxBitmapPixels) {
            fuzz::Fail("a picture past the bitmap limit");
        }
    } catch (const BitmapReadError&) {
        // The file is rejected with the text the user sees.
    } catch (const OutOfMemoryError&) {
        // A size past the limit is refused before it is allocated.
    }
    return 0;
}
