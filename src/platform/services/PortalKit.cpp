/*
 * Finishes the loading step immediately: onFinished, if set, runs inside start().
 */
#include "platform/services/PortalKit.h"

namespace svc {

void PortalKit::start(const std::string&, int, int, std::function<void()> onFinished) {
    if (onFinished) onFinished();
}

}  // namespace svc
