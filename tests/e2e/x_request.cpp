// Asks of the X server what a window manager or another program would, and
// reads the screen for the tests' waits (quicker than ImageMagick's import
// and compare, so a wait sees more of the frames):
//   x-request close WINDOW   a WM_DELETE_WINDOW client message, as a window
//                            manager's close button sends it
//   x-request focus-root     the input focus to the root window, as when the
//                            window that had it closes with no window manager
//   x-request cursor         prints "shown" when the pointer's cursor has a
//                            visible pixel, else "hidden"
//   x-request map-probe      maps a small window of its own and waits up to
//                            2 s for it to be mapped (exit code 0, else 1): a
//                            window manager that redirects the root's maps
//                            does so only once it handles its events
//   x-request shot FILE      the whole screen as a binary PPM (P6) picture,
//                            written under FILE.part and renamed when whole
//   x-request compare A B X Y W H
//                            prints the pixels, then the rows, in which the
//                            box (X, Y, W x H) of two such pictures differs
//   x-request mean A X Y W H prints the box's mean brightness, 0..1 (Rec. 709
//                            weights on the stored values)
// WINDOW is a decimal or 0x-hex window id (xdotool search prints one). The
// picture commands need no display. A box that does not lie wholly inside
// a picture, or a picture that cannot be read, is an error (exit code 1).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // width * height * 3
};

// A number of a PPM header: skips white space and # comments first.
bool HeaderNumber(std::FILE* f, int* value) {
    int c = std::fgetc(f);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#') {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = std::fgetc(f);
        c = std::fgetc(f);
    }
    long v = 0;
    int digits = 0;
    while (c >= '0' && c <= '9' && digits < 9) {
        v = v * 10 + (c - '0');
        ++digits;
        c = std::fgetc(f);
    }
    *value = static_cast<int>(v);
    return digits > 0 && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

bool ReadPicture(const char* path, Picture* p) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "x-request: %s: cannot be opened\n", path);
        return false;
    }
    int maxValue = 0;
    const bool ok = std::fgetc(f) == 'P' && std::fgetc(f) == '6' && HeaderNumber(f, &p->width) &&
                    HeaderNumber(f, &p->height) && HeaderNumber(f, &maxValue) && maxValue == 255 &&
                    p->width > 0 && p->height > 0 && p->width <= 16384 && p->height <= 16384;
    if (ok) {
        p->rgb.resize(static_cast<size_t>(p->width) * p->height * 3);
        const bool whole = std::fread(p->rgb.data(), 1, p->rgb.size(), f) == p->rgb.size();
        std::fclose(f);
        if (whole) return true;
        std::fprintf(stderr, "x-request: %s: the picture ends early\n", path);
        return false;
    }
    std::fclose(f);
    std::fprintf(stderr, "x-request: %s: not an 8-bit binary PPM picture\n", path);
    return false;
}

// The box of the arguments X Y W H, which must lie inside the picture.
bool ReadBox(char** a, const Picture& p, int box[4]) {
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        const long v = std::strtol(a[i], &end, 10);
        if (end == a[i] || *end || v < 0 || v > 16384) {
            std::fprintf(stderr, "x-request: the box's \"%s\" is not a number 0..16384\n", a[i]);
            return false;
        }
        box[i] = static_cast<int>(v);
    }
    if (box[2] == 0 || box[3] == 0 || box[0] + box[2] > p.width || box[1] + box[3] > p.height) {
        std::fprintf(stderr, "x-request: the box %d %d %d %d is not inside the %dx%d picture\n",
                     box[0], box[1], box[2], box[3], p.width, p.height);
        return false;
    }
    return true;
}

const unsigned char* At(const Picture& p, int x, int y) {
    return &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
}

// The 8-bit value of the channel of a TrueColor pixel that the mask holds.
unsigned char Channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const unsigned long v = (pixel & mask) >> __builtin_ctzl(mask);
    const unsigned long top = mask >> __builtin_ctzl(mask);
    return static_cast<unsigned char>(top == 255 ? v : v * 255 / top);
}

int Shot(const char* path) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x-request: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes a;
    XGetWindowAttributes(display, root, &a);
    XImage* image = XGetImage(display, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x-request: cannot read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    const std::string part = std::string(path) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        std::fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
        std::vector<unsigned char> row(static_cast<size_t>(a.width) * 3);
        // The usual 24-bit layout (a 32-bit pixel, blue in its lowest byte,
        // stored lowest byte first) read straight; any other by XGetPixel.
        const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                           image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                           image->blue_mask == 0xff;
        for (int y = 0; y < a.height && ok; ++y) {
            const unsigned char* line = reinterpret_cast<const unsigned char*>(image->data) +
                                        static_cast<size_t>(y) * image->bytes_per_line;
            for (int x = 0; x < a.width; ++x) {
                if (plain) {
                    row[x * 3] = line[x * 4 + 2];
                    row[x * 3 + 1] = line[x * 4 + 1];
                    row[x * 3 + 2] = line[x * 4];
                    continue;
                }
                const unsigned long v = XGetPixel(image, x, y);
                row[x * 3] = Channel(v, image->red_mask);
                row[x * 3 + 1] = Channel(v, image->green_mask);
                row[x * 3 + 2] = Channel(v, image->blue_mask);
            }
            ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
        }
        ok = std::fclose(f) == 0 && ok;
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!ok || std::rename(part.c_str(), path) != 0) {
        std::remove(part.c_str());
        std::fprintf(stderr, "x-request: %s: cannot be written\n", path);
        return 1;
    }
    return 0;
}

int Compare(char** a) {
    Picture p, q;
    int box[4];
    if (!ReadPicture(a[0], &p) || !ReadPicture(a[1], &q) || !ReadBox(a + 2, p, box) ||
        !ReadBox(a + 2, q, box))
        return 1;
    long pixels = 0, rows = 0;
    for (int y = box[1]; y < box[1] + box[3]; ++y) {
        long here = 0;
        for (int x = box[0]; x < box[0] + box[2]; ++x)
            if (std::memcmp(At(p, x, y), At(q, x, y), 3)) ++here;
        pixels += here;
        if (here) ++rows;
    }
    std::printf("%ld %ld\n", pixels, rows);
    return 0;
}

int Mean(char** a) {
    Picture p;
    int box[4];
    if (!ReadPicture(a[0], &p) || !ReadBox(a + 1, p, box)) return 1;
    double sum = 0;
    for (int y = box[1]; y < box[1] + box[3]; ++y)
        for (int x = box[0]; x < box[0] + box[2]; ++x) {
            const unsigned char* c = At(p, x, y);
            sum += 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
        }
    std::printf("%.6f\n", sum / (255.0 * box[2] * box[3]));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: x-request close WINDOW | focus-root | cursor | map-probe | shot FILE |\n"
            "                 compare A B X Y W H | mean A X Y W H\n");
        return 2;
    }
    if (!std::strcmp(argv[1], "shot") && argc == 3) return Shot(argv[2]);
    if (!std::strcmp(argv[1], "compare") && argc == 8) return Compare(argv + 2);
    if (!std::strcmp(argv[1], "mean") && argc == 7) return Mean(argv + 2);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x-request: cannot open the display\n");
        return 1;
    }
    if (!std::strcmp(argv[1], "close") && argc == 3) {
        const Window window = std::strtoul(argv[2], nullptr, 0);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &e);
    } else if (!std::strcmp(argv[1], "map-probe")) {
        const Window probe =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, probe, StructureNotifyMask);
        XMapWindow(display, probe);
        XFlush(display);
        bool mapped = false;
        for (int waited = 0; !mapped && waited < 2000; waited += 10) {
            while (!mapped && XPending(display)) {
                XEvent e;
                XNextEvent(display, &e);
                mapped = e.type == MapNotify && e.xmap.window == probe;
            }
            if (!mapped) usleep(10000);
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
        XCloseDisplay(display);
        return mapped ? 0 : 1;
    } else if (!std::strcmp(argv[1], "focus-root")) {
        XSetInputFocus(display, DefaultRootWindow(display), RevertToParent, CurrentTime);
    } else if (!std::strcmp(argv[1], "cursor")) {
        XFixesCursorImage* image = XFixesGetCursorImage(display);
        int shown = 0;
        for (int i = 0; image && i < image->width * image->height; ++i)
            if (image->pixels[i] >> 24) shown = 1; // its alpha
        if (image) XFree(image);
        std::printf("%s\n", shown ? "shown" : "hidden");
    } else {
        std::fprintf(stderr, "x-request: unknown request %s\n", argv[1]);
        XCloseDisplay(display);
        return 2;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
