#include "key_click_sound.h"

#include <canberra.h>

#include <filesystem>
#include <fstream>

namespace vostel {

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
    ca_context_open(m_context); // failing here (no server) makes every play fail at once
}

void CanberraClickSound::play() {
    open();
    if (!m_context)
        return;
    if (m_lastId != 0)
        ca_context_cancel(m_context, m_lastId);
    m_lastId = m_lastId == 0xffffffffu ? 1 : m_lastId + 1;
    // The file is looked at on every click, as it may come or go while the program runs.
    const bool readable = std::ifstream(m_path, std::ios::binary).good();
    if (readable)
        ca_context_play(m_context, m_lastId, CA_PROP_MEDIA_FILENAME, m_path.c_str(),
                        CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
    else
        ca_context_play(m_context, m_lastId, CA_PROP_EVENT_ID, "bell", nullptr);
}

} // namespace vostel
