// Loaded with LD_PRELOAD into the game or the floor: notes the time of every SDL_RenderPresent
// and writes, at exit, to the file PRESENT_CLOCK_OUT:
//   presents N first_realtime_ns T worst_gap_ns W worst_after P window_cpu_ns C
//   window_frame_thread_cpu_ns F window_wall_ns M exit_cpu_ns E
// T is the wall clock of the first present (the caller notes when it started the program), W
// the longest time between two presents and P the present that ended it, C the process CPU time
// between presents PRESENT_CLOCK_FROM and PRESENT_CLOCK_TO (counted from 0; the last one when
// TO is not set), F the same for the thread that presents (the frame thread) alone, M the
// monotonic time between those presents (presents a second in a window), and E the
// process CPU time at exit (two runs that differ only in frames that present nothing give the
// cost of such frames).
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long Env(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value ? std::atol(value) : fallback;
}

struct Clock {
    long presents = 0;
    long long first = 0, last = 0, worst = 0, cpuFrom = 0, cpuTo = 0, threadFrom = 0, threadTo = 0,
              wallFrom = 0, wallTo = 0;
    long worstAfter = 0;
    long from = Env("PRESENT_CLOCK_FROM", 0), to = Env("PRESENT_CLOCK_TO", -1);

    void Present() {
        const long long now = Now(CLOCK_MONOTONIC);
        if (presents == 0)
            first = Now(CLOCK_REALTIME);
        else if (now - last > worst) {
            worst = now - last;
            worstAfter = presents;
        }
        last = now;
        if (presents == from) {
            cpuFrom = Now(CLOCK_PROCESS_CPUTIME_ID);
            threadFrom = Now(CLOCK_THREAD_CPUTIME_ID);
            wallFrom = now;
        }
        if (presents >= from && (to < 0 || presents <= to)) {
            cpuTo = Now(CLOCK_PROCESS_CPUTIME_ID);
            threadTo = Now(CLOCK_THREAD_CPUTIME_ID);
            wallTo = now;
        }
        ++presents;
    }
    ~Clock() {
        const char* path = std::getenv("PRESENT_CLOCK_OUT");
        if (!path)
            return;
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(out,
                         "presents %ld first_realtime_ns %lld worst_gap_ns %lld worst_after %ld "
                         "window_cpu_ns %lld window_frame_thread_cpu_ns %lld window_wall_ns %lld "
                         "exit_cpu_ns %lld\n",
                         presents, first, worst, worstAfter, cpuTo - cpuFrom, threadTo - threadFrom,
                         wallTo - wallFrom, Now(CLOCK_PROCESS_CPUTIME_ID));
            std::fclose(out);
        }
    }
};

Clock clock_;

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    next(renderer);
    clock_.Present();
}
