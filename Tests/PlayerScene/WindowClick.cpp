// Clicks into a window of the X display: moves the pointer to a point of the window named on the
// command line, presses a button there (the left one unless told: 1 left, 3 right), holds it long
// enough for the player to see the press in a frame of its own, and releases it. Instead of a
// held time, `down` presses the button and leaves it held, `move` only moves the pointer (a held
// button drags), and `up` releases the button at the point: a test holds a button over as many of
// the player's frames as it needs. The pointer moves for real, so the window sees it enter and
// move; the button events are sent to the window, since the bare display has no input device a
// test could drive.
//
//   PlayerWindowClick <window name> <x> <y> [<held milliseconds> | down | move | up [<button>]]
//
// Exits 0 after the release, 1 when the display or the window cannot be found, 2 on bad arguments.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
Window FindNamedWindow(Display* display, Window parent, const char* name)
{
    char* windowName = nullptr;
    if (XFetchName(display, parent, &windowName) != 0 && windowName != nullptr)
    {
        const bool matches = std::strcmp(windowName, name) == 0;
        XFree(windowName);
        if (matches)
            return parent;
    }
    Window root = 0;
    Window ignoredParent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (XQueryTree(display, parent, &root, &ignoredParent, &children, &childCount) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < childCount && found == 0; ++i)
        found = FindNamedWindow(display, children[i], name);
    if (children != nullptr)
        XFree(children);
    return found;
}

void SendButton(Display* display, Window window, int type, unsigned int button, int x, int y)
{
    Window root = DefaultRootWindow(display);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = root;
    event.xbutton.subwindow = None;
    event.xbutton.time = CurrentTime;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.x_root = rootX;
    event.xbutton.y_root = rootY;
    event.xbutton.same_screen = True;
    event.xbutton.button = button;
    event.xbutton.state = type == ButtonRelease ? (button == Button3 ? Button3Mask : Button1Mask) : 0;
    const long mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    XSendEvent(display, window, False, mask, &event);
    XFlush(display);
}

bool ParseCoordinate(const char* text, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 16384)
        return false;
    value = int(parsed);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    int x = 0;
    int y = 0;
    int heldMilliseconds = 250;
    int button = 1;
    const std::string action = argc >= 5 ? argv[4] : "";
    const bool pressOnly = action == "down";
    const bool moveOnly = action == "move";
    const bool releaseOnly = action == "up";
    const bool timed = !pressOnly && !moveOnly && !releaseOnly;
    if (argc < 4 || argc > 6 || !ParseCoordinate(argv[2], x) || !ParseCoordinate(argv[3], y) ||
        (argc >= 5 && timed && !ParseCoordinate(argv[4], heldMilliseconds)) || (argc == 6 && !ParseCoordinate(argv[5], button)) ||
        (button != 1 && button != 3))
    {
        std::fprintf(stderr, "usage: %s <window name> <x> <y> [<held milliseconds> | down | move | up [<button 1|3>]]\n", argv[0]);
        return 2;
    }
    const unsigned int pressed = button == 3 ? Button3 : Button1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "PlayerWindowClick: no X display\n");
        return 1;
    }
    const Window window = FindNamedWindow(display, DefaultRootWindow(display), argv[1]);
    if (window == 0)
    {
        std::fprintf(stderr, "PlayerWindowClick: no window named '%s'\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!releaseOnly && !moveOnly)
        SendButton(display, window, ButtonPress, pressed, x, y);
    if (timed)
        std::this_thread::sleep_for(std::chrono::milliseconds(heldMilliseconds));
    if (timed || releaseOnly)
        SendButton(display, window, ButtonRelease, pressed, x, y);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
