// Renders one sound effect (JSON patch) or one music track (score) to a WAV file,
// or measures a WAV file's loudness.
#include "synth/Loudness.h"
#include "synth/Mix.h"
#include "synth/ScoreParser.h"
#include "synth/SongRenderer.h"
#include "synth/SoundPatch.h"
#include "synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// Returns the exit status for a bad command line, so callers can return its result directly.
int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s sfx PATCH.json OUT.wav | music SCORE.score OUT.wav\n"
                 "       %s measure FILE.wav [loop START_MS]\n",
                 self, self);
    return 2;
}

// Prints the loudness figures of a WAV file: played once, or as a loop the game
// restarts START_MS into the file.
int measure(const std::string& path, bool loop, double startMs) {
    int rate = 0;
    std::vector<std::vector<float>> ch = synth::WavFile::read(path, rate);
    if (loop) {
        // Milliseconds become a frame count at the file's own rate: 500 ms at 44100 Hz skips 22050
        // samples in each channel.
        auto skip = static_cast<long>(std::lround(startMs * rate / 1000.0));
        // The clamp keeps the erase within the buffer; a start past the end leaves every channel
        // empty rather than failing.
        for (auto& c : ch) c.erase(c.begin(), c.begin() + std::clamp(skip, 0L, static_cast<long>(c.size())));
    }
    synth::Loudness::Result r = loop ? synth::Loudness::loop(ch, rate) : synth::Loudness::once(ch, rate);
    // The largest sample magnitude over all channels, taken after the cut, so with a loop the part
    // before its start doesn't count.
    float peak = 0.0f;
    for (const auto& c : ch)
        for (float s : c) peak = std::max(peak, std::fabs(s));
    // Also the length after the cut: for a loop this is the repeated part, not the whole file.
    const double seconds = ch.empty() ? 0.0 : static_cast<double>(ch[0].size()) / rate;
    if (r.integrated < -200.0) {
        std::printf("%s: silent, %.3f s\n", path.c_str(), seconds);
        return 0;
    }
    std::printf("%s: integrated %.2f LUFS, momentary max %.2f, short-term max %.2f, peak %.2f dBFS, %.3f s\n",
                path.c_str(), r.integrated, r.momentaryMax, r.shortTermMax, synth::Loudness::db(peak), seconds);
    return 0;
}

}  // namespace

// Exit status is 0 on success, 1 when an exception reports a failure and 2 for arguments that make
// no sense.
int main(int argc, char** argv) {
    if (argc < 3) return usage(argv[0]);
    const std::string cmd = argv[1];
    try {
        // Handled ahead of the argument count test below, since this command takes three or five
        // arguments and the others exactly four.
        if (cmd == "measure" && (argc == 3 || (argc == 5 && std::string(argv[3]) == "loop"))) {
            char* end = nullptr;
            double startMs = argc == 5 ? std::strtod(argv[4], &end) : 0.0;
            // The number must use up the whole argument, so "12ms" is refused; the negated
            // comparison also turns away NaN, which a plain "less than zero" would let through.
            if (argc == 5 && (*end != '\0' || !(startMs >= 0.0))) {
                std::fprintf(stderr, "tezrin_synth: '%s' is not a start in milliseconds\n", argv[4]);
                return 2;
            }
            return measure(argv[2], argc == 5, startMs);
        }
        if (argc != 4) return usage(argv[0]);
        if (cmd == "sfx") {
            synth::SoundPatch patch = synth::SoundPatch::load(argv[2]);
            std::vector<float> sound = patch.render();
            // Checked before anything is written, so a rejected effect leaves the output path
            // untouched.
            std::string wrong = synth::mix::checkEffect(sound, patch.tier(), patch.volume());
            if (!wrong.empty()) throw std::runtime_error(std::string(argv[2]) + ": " + wrong);
            synth::WavFile::write(argv[3], {sound});
        } else if (cmd == "music") {
            synth::Score score = synth::ScoreParser::load(argv[2]);
            synth::SongRenderer song(score);
            std::vector<std::vector<float>> out;
            try {
                out = song.render();
            } catch (const std::runtime_error& e) {
                // Rendering errors get the score's path put in front here; errors from loading go
                // straight to the outer handler as they are.
                throw std::runtime_error(std::string(argv[2]) + ": " + e.what());
            }
            // The game loops the part after the head; that is what must sit in the window.
            std::vector<std::vector<float>> loop;
            // Takes the last loopLength() samples of each channel, so that length must not exceed
            // what was rendered: with 1000 samples and a loop of 800, the first 200 are left out.
            for (const auto& c : out) loop.emplace_back(c.end() - song.loopLength(), c.end());
            std::string wrong = synth::mix::checkMusic(loop, score.volume);
            if (!wrong.empty()) throw std::runtime_error(std::string(argv[2]) + ": " + wrong);
            // The whole track is written, head included, though only the loop was checked.
            synth::WavFile::write(argv[3], out);
        } else {
            return usage(argv[0]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tezrin_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
