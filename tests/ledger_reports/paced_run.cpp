/*
 * Queues scripted key presses and feeds them to a program run on a machine built over a fresh
 * temporary folder. Polls and waits share one queue, so a key meant for a wait also hides the
 * type-ahead keys behind it until a wait takes it.
 */
#include "paced_run.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace gestiva::ledger::testing {

void PacedFrontEnd::keys(std::string_view script) {
    for (const Key& k : parseKeyScript(script)) presses_.push_back({k, false, 0});
}

void PacedFrontEnd::typeAhead(std::string_view script, int emptyPollsFirst) {
    for (const Key& k : parseKeyScript(script)) {
        // Only the first key carries the delay: with 2 and two keys, four polls give nothing,
        // nothing, the first key, the second.
        presses_.push_back({k, true, emptyPollsFirst});
        emptyPollsFirst = 0;
    }
}

std::optional<Key> PacedFrontEnd::pollKey() {
    if (presses_.empty() || !presses_.front().seenByPolls) return std::nullopt;
    Press& next = presses_.front();
    if (next.emptyPollsFirst > 0) {
        --next.emptyPollsFirst;
        return std::nullopt;
    }
    const Key k = next.key;
    presses_.pop_front();
    return k;
}

Key PacedFrontEnd::waitKey(const TextScreen&) {
    if (presses_.empty()) throw InputExhausted{};
    // A wait takes the front key of either kind, dropping any empty polls it had left.
    const Key k = presses_.front().key;
    presses_.pop_front();
    ++waited_;
    return k;
}

PacedRun::PacedRun() {
    std::string templ = (std::filesystem::temp_directory_path() / "gestiva-paced-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = templ;
    MachineParts parts;
    parts.frontEnd = &fe_;
    parts.disk.currentDir = dir_;
    auto sink = std::make_unique<CapturePrinterSink>();
    // Taken before the move, which leaves sink null.
    printerSink_ = sink.get();
    parts.printer = std::move(sink);
    parts.starter = std::make_unique<RecordingProgramStarter>();
    parts.fixedClock = DateTime{2026, 3, 15, 9, 30, 0};
    machine_ = std::make_unique<Machine>(std::move(parts));
}

PacedRun::~PacedRun() {
    // The machine was given a pointer to fe_ and works in dir_, so it goes before both.
    machine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void PacedRun::writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RunEnd PacedRun::run(ProgramFn program) {
    try {
        program(*machine_);
    } catch (const ProgramEnd&) {
        // A program that ends itself counts as one that returned.
        return RunEnd::Returned;
    } catch (const InputExhausted&) {
        return RunEnd::InputExhausted;
    }
    return RunEnd::Returned;
}

}  // namespace gestiva::ledger::testing
