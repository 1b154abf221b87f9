// Prints the colours of screen pixels as RRGGBB, one line for each X Y pair
// given, read straight from the root window of $DISPLAY. One short process for
// several pixels: a screen grab per pixel costs seconds on a busy machine.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

unsigned channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    while ((mask & 1) == 0) {
        mask >>= 1;
        pixel >>= 1;
    }
    return static_cast<unsigned>((pixel & mask) * 255 / mask);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s X Y [X Y ...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window root = DefaultRootWindow(display);
    int status = 0;
    for (int i = 1; i + 1 < argc && status == 0; i += 2) {
        XImage* image = XGetImage(display, root, std::atoi(argv[i]), std::atoi(argv[i + 1]), 1, 1,
                                  AllPlanes, ZPixmap);
        if (!image) {
            status = 1;
            break;
        }
        const unsigned long p = XGetPixel(image, 0, 0);
        std::printf("%02X%02X%02X\n", channel(p, image->red_mask), channel(p, image->green_mask),
                    channel(p, image->blue_mask));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return status;
}
