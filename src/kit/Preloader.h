#pragma once
// The program's first object: shows a progress bar while the content arrives, then creates the
// main class by name and holds it as its only child for the rest of the run.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Shape.h"
#include "runtime/Sprite.h"

class Preloader : public rt::Sprite {
public:
    // How much of the content has arrived, in [0, 1] (the loader sets this), and whether all has.
    static inline std::function<double()> progress = [] { return 1.0; };
    static inline std::function<bool()> contentComplete = [] { return true; };
    // Class names the loading screen can create.
    using Factory = std::function<std::shared_ptr<rt::DisplayObject>()>;
    static void registerClass(const std::string& name, Factory f);
    // Puts the hooks back as a program without content to wait for has them (progress 1, complete,
    // no classes): whoever set them may be gone, and nothing must call into it then.
    static void resetHooks();

    Preloader();
    ~Preloader() override = default;
    // Call once made (needs the object held by a shared_ptr).
    void start();
    rt::DisplayObject* main() const { return main_.get(); }

    std::string mainClassName = "Main";
    static constexpr std::uint32_t loadingColor = 0x000000;

protected:
    virtual void draw();
    virtual void update(double fraction);
    virtual void onAllArrived();
    void init();
    void stopFrames();

    std::shared_ptr<rt::Shape> fill_, outline_;

private:
    void added();
    void frame();
    rt::ListenerId frameListener_ = 0;
    std::shared_ptr<rt::DisplayObject> main_;
};
