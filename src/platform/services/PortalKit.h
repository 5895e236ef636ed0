#pragma once
// The game portal's branding kit. This build has no portal: the branded
// loading step is skipped by finishing at once.
#include <functional>
#include <string>

namespace svc {

class PortalKit {
public:
    virtual ~PortalKit() = default;
    virtual bool enabled() const { return false; }
    virtual void start(const std::string& portalId, int width, int height, std::function<void()> onFinished);
};

}  // namespace svc
