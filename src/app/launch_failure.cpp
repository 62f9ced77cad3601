#include "app/launch_failure.h"

#include <new>

#include "engine/assets/resources.h"
#include "engine/render/window.h"

LaunchFailure LaunchFailure::Of(const std::exception& exception) {
    // A picture, a template or the GL context that memory could not hold: what the player can change is the memory
    // that other programs take, so that is what is said, not which file was being read.
    const bool isShortOfMemory = dynamic_cast<const std::bad_alloc*>(&exception) ||
                                 dynamic_cast<const Engine::MachineShortException*>(&exception) ||
                                 dynamic_cast<const Engine::DisplayMemoryException*>(&exception);
    if (!isShortOfMemory) return {.line = exception.what()};
    return {
        .isShortOfMemory = true,
        .line = std::string("the machine has too little free memory to start the game (") + exception.what() + ")",
        // The sheets with the game's texts are not open this early, so these are the words.
        .title = "메모리가 부족해요",
        .text = "기기에 남은 메모리가 부족해 게임을 시작하지 못했어요.\n다른 앱을 닫고 다시 시작해 주세요.",
    };
}
