#pragma once
// The class-level values the game keeps for the whole run (the frame step and mode, the build
// switches, the sound flag, the enemy count, the stores of numbers, the analytics state), gathered
// in one place so that whatever runs several games in one process (the tests) can put them all
// back to their start-up values. A new class-level value is added here.
struct ProgramState {
    static void reset();
};
