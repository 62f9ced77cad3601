#include "engine/render/window.h"

#include <algorithm>
#include <cstdlib>
#include <latch>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/screen.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/address_space.h"

namespace Engine {

namespace {

struct Context {
    ~Context() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::optional<GlRenderer> renderer;
    bool isVisible = false;
    /// The window's own framebuffer can hold masks, so that a picture at its shown size is drawn straight into it.
    bool hasStencil = false;
};

// Never freed: by the time that statics are destroyed, the GL driver may be gone.
Context* context = nullptr;

[[noreturn]] void Fail(const std::string& what) { throw DisplayException(what + " (" + SDL_GetError() + ")"); }

/// What the software renderer maps for a context, measured on Mesa 22 as 247 MB for one that draws on the thread that
/// calls it, and 144 MB more for each thread of its own; with a margin. What the game maps beside them to the lobby
/// is kept free first: the threads only make drawing quicker.
constexpr int64_t ContextBytes = int64_t{320} << 20;
constexpr int64_t RendererThreadBytes = int64_t{160} << 20;
constexpr int64_t GameBytes = int64_t{1} << 30;
/// Below this beside a context, the launch ran out of memory before its title could say so: it stalled, or the driver
/// ended it (measured on 15 cores: 400 to 500 MB left failed, 500 MB and more reached the title).
constexpr int64_t TitleBytes = int64_t{192} << 20;

/// The address space left before the driver was loaded, -1 without a limit.
int64_t leftBeforeContext = -1;

/// What the software renderer starts a thread for each of.
int Processors() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

/// The software renderer starts a thread for each processor as its first context is made, and waits for ever on one
/// that the machine refuses, before the game could tell the player anything; and each of them maps more than a
/// hundred megabytes. On a machine that cannot spare that many threads, or the memory for them, it is asked to draw
/// on fewer, or on the thread that calls it; a graphics card's driver reads nothing of this.
void SpareRendererThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    const int processors = Processors();
    leftBeforeContext = AddressSpaceLeft();
    int wanted = Window::RendererThreadsWithin(leftBeforeContext, processors);
    if (wanted < processors) {
        Log::Warning(Format("RENDERER:SHORT_OF_MEMORY: {0} MB of address space left; it draws on {1} of {2} threads",
                            leftBeforeContext >> 20, wanted, processors));
    }
    std::latch released(1);
    std::vector<std::thread> held;
    try {
        while (static_cast<int>(held.size()) < wanted) held.emplace_back([&released] { released.wait(); });
    } catch (const std::system_error& error) {
        Log::Warning(Format("THREAD:START_FAILED:renderer: {0} ({1} of {2} started; it draws on one thread)",
                            error.code().message(), held.size(), wanted));
        wanted = 0;
    }
    released.count_down();
    for (std::thread& thread : held) thread.join();
    // None is the thread that calls it.
    if (wanted < processors) setenv("LP_NUM_THREADS", std::to_string(wanted).c_str(), 0);
}

/// Whether a context that could not be made is to be blamed on memory: the process has a limit on address space
/// that left less than the renderer with all its threads and the game would take, or has next to nothing left now.
bool IsShortOfMemory() {
    const int processors = Processors();
    const int64_t left = AddressSpaceLeft();
    if (left < 0) return false;
    return left < ContextBytes ||
           (leftBeforeContext >= 0 && leftBeforeContext < ContextBytes + GameBytes + processors * RendererThreadBytes);
}

std::unique_ptr<Context> StartVideo() {
    SpareRendererThreads();
    // Through GLX, a missing driver ends the program before it can say so.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");
    return std::make_unique<Context>();
}

void Create(std::unique_ptr<Context> created, const std::string& title, int width, int height, uint32_t flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    for (const int stencilBits : {8, 0}) {
        // A display that has no framebuffer with a stencil still gets a window, drawn through a picture of our own.
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
        created->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                           height, flags | SDL_WINDOW_OPENGL);
        if (created->window) created->gl = SDL_GL_CreateContext(created->window);
        if (created->gl) break;
        if (created->window) SDL_DestroyWindow(std::exchange(created->window, nullptr));
    }
    if (!created->gl && IsShortOfMemory()) {
        throw DisplayMemoryException(Format("the GL context could not be made ({0}), with {1} MB of address space left",
                                            SDL_GetError(), std::max<int64_t>(AddressSpaceLeft(), 0) >> 20));
    }
    if (!created->gl) Fail("OpenGL ES 3 is not available");
    int stencilBits = 0;
    created->hasStencil = SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits) == 0 && stencilBits >= 8;
    created->renderer.emplace();
    context = created.release();
}

void OpenOffscreen() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Create(StartVideo(), "", 16, 16, SDL_WINDOW_HIDDEN);
}

int FittingHeight() {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return Screen::DesignHeight / 2;
    return std::min(desktop.h * 9 / 10, Screen::DesignHeight) / 16 * 16;
}

void TellScreenTheSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(context->window, &width, &height);
    Screen::SetWindowSize(Vector2(width, height));
}

}

void Window::Open(const std::string& title, int width, int height) {
    if (context) throw InvalidOperationException("The window must be opened once, before anything is drawn");
    auto created = StartVideo();
    // Without a display SDL quietly falls back on a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        throw DisplayException("there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    if (width <= 0 || height <= 0) {
        height = FittingHeight();
        width = height * Screen::DesignWidth / Screen::DesignHeight;
    }
    Create(std::move(created), title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context->isVisible = true;
    SDL_GL_SetSwapInterval(1);
    TellScreenTheSize();
}

bool Window::IsOpen() { return context && context->isVisible; }

int Window::RendererThreadsWithin(int64_t left, int processors) {
    if (left < 0) return processors;
    // Below what a context and the title take, the driver is not asked at all: it fails to load, or faults, or the
    // game runs out before the title could tell the player.
    if (left < ContextBytes + TitleBytes) {
        throw DisplayMemoryException(Format("a GL context and the title take {0} MB of address space, and {1} MB are left",
                                            (ContextBytes + TitleBytes) >> 20, left >> 20));
    }
    const int64_t threads = std::max<int64_t>(0, (left - ContextBytes - GameBytes) / RendererThreadBytes);
    return static_cast<int>(std::min<int64_t>(threads, processors));
}

bool Window::ShowMessage(const std::string& title, const std::string& text) {
    if (!IsOpen()) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), context->window) == 0;
}

void Window::Present(const DrawList& list) {
    if (!IsOpen()) throw InvalidOperationException("No window is open");
    Screen::NeverSleeps() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    TellScreenTheSize();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(context->window, &width, &height);
    const Rect place = Screen::Letterbox(Vector2(width, height));
    const Vector2 pixels = place.Size() * Screen::RenderScale();
    const int pixelWidth = Math::RoundToInt(pixels.x), pixelHeight = Math::RoundToInt(pixels.y);
    if (context->hasStencil && Vector2(pixelWidth, pixelHeight) == place.Size()) {
        context->renderer->DrawToWindow(list, place);
    } else {
        context->renderer->Draw(list, pixelWidth, pixelHeight);
        context->renderer->Show(place);
    }
    SDL_GL_SwapWindow(context->window);
}

size_t Window::TextureBytes() { return context ? context->renderer->TextureBytes() : 0; }

bool Window::Hold(const Ref<Texture>& texture) { return !context || context->renderer->Hold(texture); }

Ref<Texture> Window::Render(const DrawList& list, int width, int height) {
    if (!context) OpenOffscreen();
    context->renderer->Draw(list, width, height);
    return context->renderer->Read();
}

}
