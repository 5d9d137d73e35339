// startup_probe COMMAND [ARGS...]
//
// Starts COMMAND on the X server of $DISPLAY and prints, on one line, the milliseconds from
// the fork to the first top-level window being mapped, to the first drawing into that window,
// and the process's resident memory (KiB) then; then ends the process. It watches the server,
// so nothing in the program measured needs to know about it.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long ResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe COMMAND [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const uint8_t damageBase = xcb_get_extension_data(x, &xcb_damage_id)->first_event;
    // Damage on the root reports drawing anywhere on the screen, children included.
    const xcb_damage_damage_t damage = xcb_generate_id(x);
    xcb_damage_create(x, damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(x);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // all of it applied

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("startup_probe: exec");
        _exit(127);
    }

    xcb_window_t window = XCB_NONE;
    int16_t left = 0, top = 0;
    uint16_t width = 0, height = 0;
    double mapped = -1;
    double drawn = -1;
    while (drawn < 0) {
        std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_wait_for_event(x), &free);
        if (!event) break;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect) continue;
            mapped = MillisecondsSince(start);
            window = map->window;
            auto* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
            if (geometry) {
                left = geometry->x;
                top = geometry->y;
                width = geometry->width;
                height = geometry->height;
                free(geometry);
            }
        } else if (type == damageBase + XCB_DAMAGE_NOTIFY && window != XCB_NONE) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            const xcb_rectangle_t& r = d->area;
            const bool inside = r.x < left + width && r.x + r.width > left &&
                                r.y < top + height && r.y + r.height > top;
            if (inside) drawn = MillisecondsSince(start);
        }
    }
    const long rss = ResidentKib(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_damage_destroy(x, damage);
    xcb_disconnect(x);
    if (mapped < 0 || drawn < 0) {
        std::fprintf(stderr, "startup_probe: %s showed no window\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %.1f %ld\n", mapped, drawn, rss);
    return 0;
}
