/*
 * Stores each title and text as one entry in shared_, then traces the pair.
 */
#include "platform/services/RecordingSharing.h"

#include "platform/services/TraceConsole.h"

namespace svc {

void RecordingSharing::share(const std::string& title, const std::string& text) {
    shared_.push_back({title, text});
    TraceConsole::trace("share : " + title + " | " + text);
}

}  // namespace svc
