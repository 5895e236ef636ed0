#pragma once
// Registers the HUD panel with the world-object registry.
struct PanelObjects {
    static void registerAll();
};
