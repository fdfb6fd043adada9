// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted run whose keys are typed one at a time, each only when the
// program waits for a key (as a user types after seeing the prompt), and
// which watches for the program's error screen: when one appears, the
// injected fault is cleared, the screen is noted with the file that was
// being replaced as it stood then, and the answer to the error screen is
// typed before the next key of the script.

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/scripted.h"
#include "tests/support/text_search.h"

namespace gestiva::faults {

// How a program shows a failure: the text in front of the failure number.
// REGMESE and CONTIGEN: "Errore n. 61  alla linea ..."; BANCA:
// "E R R O R E  :  61  alla linea ...".
struct ErrorScreenStyle {
    std::string prefix;
    // The failure number as shown after the prefix, up to " alla linea".
    std::string marker(int number) const { return prefix + " " + std::to_string(number) + "  alla linea"; }
};

using test_support::occurrences;

class FedRun {
public:
    FedRun(ErrorScreenStyle style, const std::string& script, std::string answer)
        : style_(std::move(style)), answer_(std::move(answer)) {
        for (const Key& k : parseKeyScript(script)) script_.push_back(k);
        run.frontEnd().onWait = [this](const TextScreen& screen) { onWait(screen); };
    }

    ScriptedRun run;
    // Clears the injected fault; called at the first error screen.
    std::function<void()> clearFault;
    // The file to look at when the error screen shows (a host path).
    std::filesystem::path watchedFile;

    int errorScreens = 0;
    std::vector<std::string> errorScreenTexts;
    std::optional<std::string> watchedAtError;  // its bytes then; nothing when it was missing

    RunResult go(ProgramFn program) { return run.run(program); }

private:
    void onWait(const TextScreen& screen) {
        const std::string text = screen.dump();
        const int count = occurrences(text, style_.prefix);
        if (count > lastCount_) {
            ++errorScreens;
            errorScreenTexts.push_back(text);
            if (errorScreens == 1 && !watchedFile.empty() && std::filesystem::exists(watchedFile))
                watchedAtError = readHost(watchedFile);
            if (clearFault) clearFault();
            lastCount_ = count;
            run.keys(answer_);
            return;
        }
        lastCount_ = count;
        if (run.frontEnd().keysLeft() == 0 && !script_.empty()) {
            run.frontEnd().push(script_.front());
            script_.pop_front();
        }
    }

    static std::string readHost(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ErrorScreenStyle style_;
    std::string answer_;
    std::deque<Key> script_;
    int lastCount_ = 0;
};

}  // namespace gestiva::faults
