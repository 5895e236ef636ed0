#pragma once
// A help sign: touched once, it turns invisible and the level shows its note. The level also
// uses unplaced ones only to carry a title and a content to the note card.
#include <string>

#include "game/item/GameItem.h"
#include "kit/Delayer.h"

class Help : public GameItem {
public:
    static constexpr const char* SHEET = "help_sign";
    // A sign once read is gone for good; otherwise it would come back after COME_BACK ms.
    static constexpr bool REMOVE_HELP = true;
    static constexpr int COME_BACK = 3000;

    explicit Help(World* level = nullptr, std::string title = "", std::string content = "");
    ~Help() override;
    Role role() const override { return Role::Note; }

    const std::string& getTitle() const { return title_; }
    const std::string& getContent() const { return content_; }
    void setTitle(const std::string& t) { title_ = t; }
    void setContent(const std::string& c) { content_ = c; }
    void touchedByHero();

private:
    void comeBack();
    std::string title_, content_;
    Delayer::Handle backCall_ = 0;
};
