/*
 * Turns the tool runner's command line into RunOptions by reading the arguments left to right.
 * Options that take a value consume the next argument. Numeric options go through ParseNumber with
 * a bound for each option. The single bare argument becomes the plug-in. Any failure stops at
 * once, returning false with one message in *error and leaving the fields set so far in place.
 */
#include "run_options.h"

#include <cstdlib>
#include <cstring>

namespace {

// Accepts only a whole decimal string within [low, high]. "", "12x" or an out-of-range value fails
// and leaves *value untouched.
bool ParseNumber(const char* text, int low, int high, int* value) {
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < low || number > high) return false;
    *value = static_cast<int>(number);
    return true;
}

}  // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needsValue = [&]() {
            if (!value) *error = argument + " needs a value";
            return value != nullptr;
        };
        int number = 0;
        if (argument == "--open") {
            options->open = true;
        } else if (argument == "--settings") {
            options->settings = true;
        } else if (argument == "--data") {
            if (!needsValue()) return false;
            options->dataFolder = value;
            ++i;
        } else if (argument == "--user") {
            if (!needsValue()) return false;
            options->user = value;
            ++i;
        } else if (argument == "--search") {
            if (!needsValue()) return false;
            options->search = true;
            options->searchText = value;
            ++i;
        } else if (argument == "--close-after" || argument == "--target" || argument == "--stop-after") {
            if (!needsValue()) return false;
            int high = argument == "--target" ? 2 : 3600000;
            if (!ParseNumber(value, 0, high, &number)) {
                *error = argument + " takes a number from 0 to " + std::to_string(high);
                return false;
            }
            if (argument == "--close-after") options->closeAfterMs = number;
            if (argument == "--target") options->searchTarget = static_cast<uint16_t>(number);
            if (argument == "--stop-after") options->stopAfterHits = number;
            ++i;
        } else if (argument.rfind("--", 0) == 0) {
            *error = "unknown option " + argument;
            return false;
        } else if (options->library.empty()) {
            options->library = argument;
        } else {
            *error = "only one plug-in at a time";
            return false;
        }
    }
    if (options->library.empty()) {
        *error = "no plug-in given";
        return false;
    }
    // closeAfterMs stays -1 unless --close-after was given, so this check catches either option
    // used without --open.
    if ((options->closeAfterMs >= 0 || options->settings) && !options->open) {
        *error = "--close-after and --settings need --open";
        return false;
    }
    return true;
}
