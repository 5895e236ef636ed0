// Renders one sound effect (JSON patch) or one music track (score) to a WAV file.
#include "synth/ScoreParser.h"
#include "synth/SongRenderer.h"
#include "synth/SoundPatch.h"
#include "synth/WavFile.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "sfx" && std::string(argv[1]) != "music")) {
        std::fprintf(stderr, "usage: %s sfx PATCH.json OUT.wav | music SCORE.score OUT.wav\n", argv[0]);
        return 2;
    }
    try {
        if (std::string(argv[1]) == "sfx") {
            synth::SoundPatch patch = synth::SoundPatch::load(argv[2]);
            synth::WavFile::write(argv[3], {patch.render()});
        } else {
            synth::Score score = synth::ScoreParser::load(argv[2]);
            synth::WavFile::write(argv[3], synth::SongRenderer(score).render());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tezrin_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
