/*
 * Turns a JSON song description into a checked Song. The drum and step patterns are parsed first
 * and stored by name, then the sections, whose pattern names are looked up in those maps, so a
 * finished Song holds no dangling pattern name. Chord and step texts go through the same tokenizer
 * and are rejected at the first bad token. Each layer that catches an error puts its own context
 * in front, so the final message leads from the file to the pattern or section and on to the
 * token.
 */
#include "Song.h"

#include "Platform/Services/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Content {

namespace {

// Semitone offsets of the seven degrees above the tonic. Callers compare iterators from separate
// calls, which works because each call returns the same static map.
const std::map<std::string, std::vector<int>>& Modes() {
    static const std::map<std::string, std::vector<int>> modes = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},
        {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    };
    return modes;
}

// Accepts exactly the spellings listed, so "Bb" gives 60 + 10 = 70 while "bb" or "Cb" throws.
int NoteNumber(const std::string& name) {
    static const std::map<std::string, int> names = {{"C", 0},  {"C#", 1}, {"Db", 1},  {"D", 2},   {"D#", 3}, {"Eb", 3},
                                                     {"E", 4},  {"F", 5},  {"F#", 6},  {"Gb", 6},  {"G", 7},  {"G#", 8},
                                                     {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11}};
    const auto found = names.find(name);
    if (found == names.end()) {
        throw std::runtime_error(fmt::format("unknown key \"{}\"", name));
    }
    // The lead sings around the octave above middle C.
    return 60 + found->second;
}

std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token) {
        // A bar line is skipped only when it stands alone between spaces; in "1|2" it stays part
        // of the token, which the parsers then reject.
        if (token != "|") {
            tokens.push_back(token);
        }
    }
    return tokens;
}

}  // namespace

// A part the song's mix doesn't mention gets the caller's fallback; a gain written as 0 is
// returned as 0.
double Mix::Gain(const std::string& part, double fallback) const {
    const auto found = gains.find(part);
    return found == gains.end() ? fallback : found->second;
}

int Song::TotalBars() const {
    int bars = 0;
    for (const auto& section : sections) {
        bars += section.bars;
    }
    return bars;
}

// Produces one Step per token, so a step's index is also its position in time. A held note keeps
// its full length on its first step and leaves zero-length steps behind it: "5 - - ." becomes
// lengths 3, 0, 0, 0.
StepPattern ParseSteps(const std::string& text, int stepsPerBar) {
    if (stepsPerBar < 1 || stepsPerBar > 256) {
        throw std::runtime_error(fmt::format("\"stepsPerBar\" must be 1 to 256, is {}", stepsPerBar));
    }
    StepPattern pattern;
    pattern.stepsPerBar = stepsPerBar;
    for (const auto& token : Tokens(text)) {
        if (token == "-") {
            if (pattern.steps.empty()) {
                throw std::runtime_error("a pattern cannot start with a hold '-'");
            }
            // Holding lengthens the last sounding step, so find it.
            for (auto it = pattern.steps.rbegin(); it != pattern.steps.rend(); ++it) {
                if (it->length > 0) {
                    ++it->length;
                    break;
                }
            }
            // The placeholder keeps later steps at their right index; without it a hold would pull
            // the rest of the pattern forward.
            pattern.steps.push_back(Step{});
            continue;
        }
        if (token == ".") {
            pattern.steps.push_back(Step{});
            continue;
        }
        Step step;
        std::size_t used = 0;
        try {
            // stoi stops at the first character that is no digit and leaves its index in `used`,
            // where the marks begin. In "5#!" the value is 5 and `used` is 1, then '#' sets shift
            // to 1 and '!' sets the accent.
            step.value = std::stoi(token, &used);
        } catch (const std::exception&) {
            throw std::runtime_error(fmt::format("pattern token \"{}\" is not a number, '-' or '.'", token));
        }
        // Marks may come in any order and repeat, each '#' or 'b' moving the shift by one more
        // semitone.
        for (; used < token.size(); ++used) {
            switch (token[used]) {
                case '#':
                    ++step.shift;
                    break;
                case 'b':
                    --step.shift;
                    break;
                case '!':
                    step.accent = true;
                    break;
                default:
                    throw std::runtime_error(fmt::format("pattern token \"{}\" has an unknown mark", token));
            }
        }
        // Zero passes although melody degrees start at 1, since bass and arpeggio patterns come
        // through here too and their values are chord-tone indexes.
        if (step.value < 0 || step.value > 21) {
            throw std::runtime_error(fmt::format("pattern token \"{}\" is out of range 0..21", token));
        }
        step.length = 1;
        pattern.steps.push_back(step);
    }
    // With 16 steps per bar, 32 tokens make two bars and 20 are refused. Holds and rests count as
    // steps.
    if (pattern.steps.empty() || pattern.steps.size() % static_cast<std::size_t>(stepsPerBar) != 0) {
        throw std::runtime_error(
            fmt::format("a pattern needs whole bars of {} steps, has {}", stepsPerBar, pattern.steps.size()));
    }
    return pattern;
}

// Reads the suffixes in a fixed order: 'M', then "^7" or "^9", then ":beats". "5M^7:2" gives
// degree 5, major, seventh, 2 beats, while "5^7M" fails because 'M' is left where ':' is expected.
std::vector<Chord> ParseChords(const std::string& text) {
    std::vector<Chord> chords;
    for (const auto& token : Tokens(text)) {
        Chord chord;
        std::size_t used = 0;
        try {
            chord.degree = std::stoi(token, &used);
        } catch (const std::exception&) {
            throw std::runtime_error(fmt::format("chord \"{}\" does not start with a degree", token));
        }
        std::string rest = token.substr(used);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (rest.rfind('M', 0) == 0) {
            chord.major = true;
            rest = rest.substr(1);
        }
        if (rest.rfind("^7", 0) == 0) {
            chord.seventh = true;
            rest = rest.substr(2);
        } else if (rest.rfind("^9", 0) == 0) {
            chord.ninth = true;
            rest = rest.substr(2);
        }
        // Without this part the chord keeps the default of 4 beats.
        if (!rest.empty()) {
            if (rest[0] != ':') {
                throw std::runtime_error(fmt::format("chord \"{}\" has an unknown suffix", token));
            }
            try {
                chord.beats = std::stod(rest.substr(1));
            } catch (const std::exception&) {
                throw std::runtime_error(fmt::format("chord \"{}\" has no length after ':'", token));
            }
        }
        if (chord.degree < 1 || chord.degree > 7 || chord.beats <= 0.0) {
            throw std::runtime_error(fmt::format("chord \"{}\" needs a degree 1..7 and a positive length", token));
        }
        chords.push_back(chord);
    }
    if (chords.empty()) {
        throw std::runtime_error("a section needs chords");
    }
    return chords;
}

namespace {

// Required keys are read with at(), which throws when they are missing; optional ones with
// value(), which supplies the default. Drum and step patterns must be read before the sections,
// which check their names against them.
Song ParseSong(const nlohmann::json& j) {
    Song song;
    song.title = j.at("title").get<std::string>();
    song.bpm = j.at("bpm").get<double>();
    // Written as a negated range so that a NaN, for which every comparison is false, would be
    // refused as well.
    if (!(song.bpm >= 40.0 && song.bpm <= 300.0)) {
        throw std::runtime_error("\"bpm\" must lie in 40..300");
    }
    song.tonic = NoteNumber(j.at("key").get<std::string>());
    const auto mode = Modes().find(j.value("mode", std::string("major")));
    if (mode == Modes().end()) {
        throw std::runtime_error("\"mode\" must be major, minor, dorian or mixolydian");
    }
    song.scale = mode->second;
    song.firstBar = j.value("firstBar", 0);
    song.charts = j.at("charts").get<std::vector<std::string>>();
    if (song.charts.empty()) {
        throw std::runtime_error("\"charts\" names no chart");
    }
    // Falls back to the first chart, which the check above guarantees to exist. Whether a given
    // name is among the charts is left to LoadSongCharts.
    song.accentChart = j.value("accentChart", song.charts.front());
    song.previewStartBar = j.at("preview").at("startBar").get<double>();
    song.previewSeconds = j.at("preview").value("seconds", 18.0);
    song.tailSeconds = j.value("tailSeconds", 2.5);
    song.seed = j.value("seed", 1u);

    for (const auto& [name, lanes] : j.at("drums").items()) {
        DrumPattern pattern;
        for (const auto& [lane, text] : lanes.items()) {
            auto steps = text.get<std::string>();
            // Spaces and bar lines are only for the eye and must go before the length is checked,
            // so "x... x... | ..." counts its steps alone.
            std::erase(steps, ' ');
            std::erase(steps, '|');
            if (steps.empty() || steps.size() % 16 != 0 || steps.find_first_not_of("xo.") != std::string::npos) {
                throw std::runtime_error(
                    fmt::format("drum pattern \"{}\" lane \"{}\" needs bars of 16 of 'x', 'o', '.'", name, lane));
            }
            // Lanes are checked one by one, so lanes of one pattern may differ in their number of
            // bars.
            pattern.lanes[lane] = steps;
        }
        song.drumPatterns[name] = pattern;
    }
    for (const auto& [name, value] : j.at("patterns").items()) {
        try {
            song.stepPatterns[name] = ParseSteps(value.at("steps").get<std::string>(), value.value("stepsPerBar", 16));
        } catch (const std::runtime_error& e) {
            // Adds the pattern's name to errors from ParseSteps. JSON exceptions are not
            // runtime_errors, so they pass by here and are caught in LoadSong.
            throw std::runtime_error(fmt::format("pattern \"{}\": {}", name, e.what()));
        }
    }
    for (const auto& item : j.at("sections")) {
        Section section;
        section.name = item.at("name").get<std::string>();
        section.bars = item.at("bars").get<int>();
        try {
            section.chords = ParseChords(item.at("chords").get<std::string>());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(fmt::format("section \"{}\": {}", section.name, e.what()));
        }
        section.drums = item.value("drums", std::string());
        section.bass = item.value("bass", std::string());
        section.arp = item.value("arp", std::string());
        section.lead = item.value("lead", std::string());
        section.counter = item.value("counter", std::string());
        section.pad = item.value("pad", true);
        section.fill = item.value("fill", false);
        section.crash = item.value("crash", false);
        section.ending = item.value("ending", false);
        section.energy = item.value("energy", 1.0);
        if (section.bars <= 0) {
            throw std::runtime_error(fmt::format("section \"{}\" needs at least one bar", section.name));
        }
        // An empty name means that none was given and skips the lookup; a name that is given must
        // exist.
        if (!section.drums.empty() && !song.drumPatterns.count(section.drums)) {
            throw std::runtime_error(
                fmt::format("section \"{}\" names unknown drums \"{}\"", section.name, section.drums));
        }
        for (const auto* part : {&section.bass, &section.arp, &section.lead, &section.counter}) {
            if (!part->empty() && !song.stepPatterns.count(*part)) {
                throw std::runtime_error(
                    fmt::format("section \"{}\" names unknown pattern \"{}\"", section.name, *part));
            }
        }
        song.sections.push_back(section);
    }
    if (song.sections.empty()) {
        throw std::runtime_error("a song needs sections");
    }
    if (j.contains("mix")) {
        // Without "mix" the map stays empty and Gain returns the fallback for each part.
        song.mix.gains = j.at("mix").get<std::map<std::string, double>>();
    }
    return song;
}

}  // namespace

// Reads the whole file and wraps parse and validation errors with its path, for example: song
// a.json: section "Verse": a section needs chords.
Song LoadSong(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("not found : {}", file.string()));
    }
    try {
        std::ostringstream text;
        text << in.rdbuf();
        return ParseSong(Platform::ParseJsonText(text.str()));
    } catch (const nlohmann::json::exception& e) {
        // JSON exceptions derive from std::exception and not from std::runtime_error, so they need
        // this handler to reach the caller as the promised type.
        throw std::runtime_error(fmt::format("song {}: {}", file.string(), e.what()));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("song {}: {}", file.string(), e.what()));
    }
}

}  // namespace Content
