#include "key_click_sound.h"

#include <canberra.h>

#include <filesystem>
#include <fstream>

namespace vostel {

namespace {
// How long the click stays silent after finding no sound server, before it asks again.
constexpr std::chrono::milliseconds RetryAfter{1000};
} // namespace

CanberraClickSound::CanberraClickSound(std::string wavPath) : m_path(std::move(wavPath)) {}

CanberraClickSound::~CanberraClickSound() {
    if (m_context)
        ca_context_destroy(m_context);
}

void CanberraClickSound::open() {
    if (m_opened)
        return;
    m_opened = true;
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Vostel", nullptr);
    noteResult(ca_context_open(m_context));
}

// With no sound server each play loads and unloads libcanberra's drivers again, about
// 0.3 ms: under a burst of keys the calculator fell seconds behind. So after such a failure
// the click stays silent for a while, and a server that starts later is still found.
void CanberraClickSound::noteResult(int result) {
    ++m_serverRequests;
    m_unavailableSince.reset();
    if (result == CA_ERROR_NOTAVAILABLE)
        m_unavailableSince = std::chrono::steady_clock::now();
}

void CanberraClickSound::play() {
    open();
    if (!m_context)
        return;
    if (m_unavailableSince && std::chrono::steady_clock::now() - *m_unavailableSince < RetryAfter)
        return;
    if (m_lastId != 0)
        ca_context_cancel(m_context, m_lastId);
    m_lastId = m_lastId == 0xffffffffu ? 1 : m_lastId + 1;
    // The file is looked at on every click, as it may come or go while the program runs.
    if (isReadableSoundFile(m_path))
        noteResult(ca_context_play(m_context, m_lastId, CA_PROP_MEDIA_FILENAME, m_path.c_str(),
                                   CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr));
    else
        noteResult(ca_context_play(m_context, m_lastId, CA_PROP_EVENT_ID, "bell", nullptr));
}

bool isReadableSoundFile(const std::string& path) {
    // Not opened unless it is a regular file: opening a pipe waits for a writer, and the
    // key with it.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) &&
           std::ifstream(path, std::ios::binary).good();
}

} // namespace vostel
