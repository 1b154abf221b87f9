// libjpeg-turbo's functions as the picture reader calls them, from the library
// opened at the first call (see library_on_demand.h). Without the library
// there is no decompressor, and pictures are read by Qt's own readers.
#include "platform/library_on_demand.h"

#include <turbojpeg.h>

namespace {
platform::LibraryOnDemand turbojpeg(KALVERA_TURBOJPEG_LIBRARY);
} // namespace

ON_DEMAND_FUNCTION(turbojpeg, nullptr, tjhandle, tjInitDecompress, (), ())
ON_DEMAND_FUNCTION(turbojpeg, -1, int, tjDestroy, (tjhandle h), (h))
ON_DEMAND_FUNCTION(turbojpeg, TJERR_FATAL, int, tjGetErrorCode, (tjhandle h), (h))
ON_DEMAND_FUNCTION(turbojpeg, -1, int, tjDecompressHeader3,
                   (tjhandle h, const unsigned char* data, unsigned long size, int* width, int* height,
                    int* subsampling, int* colourspace),
                   (h, data, size, width, height, subsampling, colourspace))
ON_DEMAND_FUNCTION(turbojpeg, -1, int, tjDecompress2,
                   (tjhandle h, const unsigned char* data, unsigned long size, unsigned char* pixels, int width,
                    int pitch, int height, int format, int flags),
                   (h, data, size, pixels, width, pitch, height, format, flags))
