#pragma once
// "Quit the game?" over the desktop main menu, with "Yes" and "No". Escape (or the pad's B) and
// "No" close it; "Yes" asks the program to end, which saves as closing the window does. Presses
// elsewhere are caught by its cover, so the menu under it does not answer them.
#include <functional>
#include <memory>

#include "runtime/Sprite.h"
#include "kit/ui/MenuFocus.h"

class MButton;

class QuitQuestion : public rt::Sprite {
public:
    static constexpr const char* TEXT = "Quit the game?";
    static constexpr const char* PICTURE = "exit_box";

    // `closed` runs once the question is answered "No" (it has then left its parent).
    static std::shared_ptr<QuitQuestion> make(std::function<void()> closed);
    QuitQuestion();
    ~QuitQuestion() override;

    MButton& yesButton() { return *yes_; }
    MButton& noButton() { return *no_; }
    MenuFocus& focus() { return focus_; }
    void answer(bool quit);

private:
    void build();

    std::shared_ptr<MButton> yes_, no_;
    std::function<void()> closed_;
    bool answered_ = false;
    MenuFocus focus_;
};
