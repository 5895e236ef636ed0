#pragma once
// Sharing that shares nothing: it keeps what it was given and traces it.
#include <string>
#include <vector>

#include "platform/services/Sharing.h"

namespace svc {

class RecordingSharing : public Sharing {
public:
    struct Shared {
        std::string title;
        std::string text;
    };

    void share(const std::string& title, const std::string& text) override;
    const std::vector<Shared>& shared() const { return shared_; }
    void clear() { shared_.clear(); }

private:
    std::vector<Shared> shared_;
};

}  // namespace svc
