/*
 * Keeps the outputs and listeners in one process-wide state guarded by one mutex. Write sends the
 * finished line to the outputs under the lock and calls the listeners after releasing it.
 * AddListener gives out an id wrapped in a LogListener, which hands it back to RemoveListener when
 * it ends.
 */
#include "Platform/Log/LogSink.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

namespace Platform {

namespace {

struct State {
    std::mutex mutex;
    FILE* file = nullptr;
    bool toStderr = true;
    // Starts at 1 because LogListener reads 0 as no registration.
    size_t nextId = 1;
    std::map<size_t, LogSink::Listener> listeners;
};

State& GetState()
{
    static State* state = new State(); // outlives every static destructor that may still log
    return *state;
}

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}

}

void LogSink::Write(LogLevel level, std::string_view message)
{
    auto& state = GetState();
    std::map<size_t, Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        std::string line = Prefix(level);
        line.append(message);
        line.push_back('\n');
        if (state.toStderr)
            std::fwrite(line.data(), 1, line.size(), stderr);
        if (state.file) {
            std::fwrite(line.data(), 1, line.size(), state.file);
            std::fflush(state.file);
        }
        // The copy lets listeners run without the lock; the mutex is not recursive, so a listener
        // that logs or removes itself would otherwise lock it twice. One removed by another thread
        // after this point may still be called for this line.
        listeners = state.listeners;
    }
    // Listeners get the bare message, without the level prefix or the newline, in the order they
    // were added.
    for (auto& [id, listener] : listeners)
        listener(level, std::string(message));
}

bool LogSink::OpenFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Opened before the current file is touched, so a failure leaves logging to that file as it
    // was.
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        return false;
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.file)
        std::fclose(state.file);
    state.file = file;
    return true;
}

void LogSink::CloseFile()
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.file)
        std::fclose(state.file);
    state.file = nullptr;
}

void LogSink::SetStderrEnabled(bool enabled)
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

LogListener LogSink::AddListener(Listener listener)
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    size_t id = state.nextId++;
    state.listeners[id] = std::move(listener);
    return LogListener(id);
}

void LogSink::RemoveListener(size_t id)
{
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(id);
}

}
