// SPDX-License-Identifier: GPL-3.0-or-later
#include "launcher/printer_setup.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "common/console.h"
#include "common/numbers.h"
#include "launcher/dialogue.h"

namespace gestiva::launcher {

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text.push_back(static_cast<char>(v));
    return text;
}

// Each setting goes out as a job of its own, at once, so that a printer
// that is not there is noticed right after the answer that needed it. Any
// failure of the printer to take the bytes, whatever its number, means the
// printer is not there for the set-up.
void sendSetting(Machine& machine, std::string_view sequence) {
    try {
        machine.printer().send(sequence);
        machine.printer().endJob();
    } catch (const RunError& e) {
        throw PrinterNotConnected{e.number()};
    }
}

void sendLetterQuality(Machine& machine, const PrinterSequences& sequences, std::uint8_t answer) {
    if (answer == 'S' || answer == 's') sendSetting(machine, sequences.letterQualityOn);
    if (answer == 'N' || answer == 'n') sendSetting(machine, sequences.letterQualityOff);
}

// The margin as typed: its number value (0 for an empty line or a text that
// does not start with a number), or nothing for a number too large to hold,
// which is as far out of range as any.
std::optional<float> readMargin(Machine& machine) {
    const std::string line = readTypedLine(machine, false);
    try {
        return numberValue(line);
    } catch (const RunError& e) {
        if (e.number() == err::NumberOverflow) return std::nullopt;
        throw;
    }
}

// A margin from 1 to 20 (above 0 and below 21, so 0.3 and 20.6 count) is
// sent as the nearest whole column, halves to the even one; anything else,
// an empty answer included, leaves the printer's margin as it is.
void sendMargin(Machine& machine, const PrinterSequences& sequences, std::optional<float> margin) {
    if (!margin || !(*margin > 0.0f && *margin < 21.0f)) return;
    const auto column = static_cast<unsigned char>(std::nearbyint(*margin));
    std::string sequence = sequences.marginPrefix;
    sequence.push_back(static_cast<char>(column));
    sendSetting(machine, sequence);
}

void sendPitch(Machine& machine, const PrinterSequences& sequences, std::uint8_t answer) {
    if (answer == '1') sendSetting(machine, sequences.pica);
    if (answer == '2') sendSetting(machine, sequences.elite);
    if (answer == '3') sendSetting(machine, sequences.condensed);
}

void showIntroduction(TextScreen& screen) {
    screen.clear();
    screen.printLine("PROGRAMMAZIONE STAMPANTE");
    screen.printLine(std::string(79, '-'));
    screen.printLine("Se non inserisci niente, il parametro non sara' variato");
    screen.newline();
    screen.printLine("Accendi la stampante, e tienila accesa finche' non avrai fatto");
    screen.printLine("le stampa che ti interessavano: se la spegnerai i parametri di");
    screen.printLine("programmazione verranno cancellati e sara' come se la program_");
    screen.printLine("mazione non fosse mai avvenuta quando riaccenderai la stampante.");
    emptyLines(screen, 3);
}

void showPitchChoices(TextScreen& screen) {
    screen.newline();
    screen.printLine(" Seleziona:");
    screen.printLine(" 1 Pica");
    screen.printLine(" 2 Elite");
    screen.printLine(" 3 Condensed");
    screen.printLine(" -----------");
    screen.print(" >");
}

}  // namespace

const char* const KeptSettingsNotice = "La stampa va su file: i parametri restano memorizzati finche' non li cambi.";

PrinterSequences buildPrinterSequences() {
    return PrinterSequences{
        .letterQualityOn = bytes({27, 120, 49}),
        .letterQualityOff = bytes({27, 120, 48}),
        .marginPrefix = bytes({27, 108}),
        .pica = bytes({27, 33, 0}),
        .elite = bytes({27, 77, 0}),
        .condensed = bytes({27, 15, 0}),
    };
}

void runPrinterSetup(Machine& machine, const PrinterSequences& sequences) {
    TextScreen& screen = machine.screen();
    showIntroduction(screen);

    screen.print(" N.L.Q. si/no > ");
    sendLetterQuality(machine, sequences, echoKey(machine));

    emptyLines(screen, 2);
    screen.print(" Margine sinistro (1-20) ");
    screen.print("? ");
    sendMargin(machine, sequences, readMargin(machine));

    showPitchChoices(screen);
    sendPitch(machine, sequences, echoKey(machine));

    emptyLines(screen, 2);
    screen.printLine("PROGRAMMAZIONE EFFETTUATA");
    // A printer emulated on a file has no switch to lose its settings by:
    // they are kept for every later report, here and in the other programs.
    if (machine.printer().keepsSettings()) screen.printLine(KeptSettingsNotice);
    emptyLines(screen, 2);
    screen.print("Premi un tasto ");
    machine.waitKeyPress();
}

}  // namespace gestiva::launcher
