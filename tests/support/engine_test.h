#pragma once

#include <mutex>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "runtime/log.h"
#include "runtime/system/temporary_folder.h"

/// A windowless engine with a temporary data folder. A warning or error in the log that the test did not take with
/// `TakeLog` fails it.
class EngineTest : public testing::Test {
public:
    static constexpr float FrameSeconds = 1 / 60.0f;

protected:
    EngineTest();
    ~EngineTest() override;

    /// Places a template, given as text, in the current scene.
    static Handle<Engine::Node> Load(std::string_view xml, const Handle<Engine::Node>& parent = {});
    /// The same, giving the first T in it.
    template <class T>
    static Handle<T> Load(std::string_view xml, const Handle<Engine::Node>& parent = {}) {
        return Load(xml, parent)->GetComponentInChildren<T>(true);
    }

    /// Frames are not drawn.
    static void Step(int frames = 1);
    static void StepSeconds(float seconds);
    /// Steps until `isDone` holds, giving other threads real time to work. False after ten seconds.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& isDone);

    /// Writes a file, such as "kit/row.xml", that Resources finds before those of the game.
    void AddResource(const std::string& path, std::string_view content);
    /// Removed after the test; the data folder lies inside it.
    std::string TempFolder() const { return tempFolder.Path(); }

    /// Takes the logged warnings and errors that contain `text`, and gives their number: `EXPECT_EQ(TakeLog("x"), 1)`.
    int TakeLog(std::string_view text);

private:
    TemporaryFolder tempFolder;
    Log::Hook logHook;
    std::mutex logMutex;
    std::vector<std::string> problems;
};
