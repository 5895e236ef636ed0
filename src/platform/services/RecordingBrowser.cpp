/*
 * Appends each address to opened_ and then traces it, launching nothing.
 */
#include "platform/services/RecordingBrowser.h"

#include "platform/services/TraceConsole.h"

namespace svc {

void RecordingBrowser::openUrl(const std::string& url) {
    opened_.push_back(url);
    TraceConsole::trace("openUrl : " + url);
}

}  // namespace svc
