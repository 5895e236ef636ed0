#pragma once
// The credit screen: the instruction screen's panel with the developer's name as a link. The link
// reports its tag; only the expected tag opens the developer's site.
#include "screen/Instruction.h"

class Credit : public Instruction {
public:
    static inline const std::string LINK_TAG = "developer";
    static std::shared_ptr<Credit> make();
    ~Credit() override;
    void linkPressed(const std::string& tag);
    rt::TextField* linkField() { return link_.get(); }

protected:
    void fillContent() override;

private:
    std::shared_ptr<rt::TextField> link_;
};
