// SPDX-License-Identifier: GPL-3.0-or-later
// gestiva_settings_template PRINTER: writes on standard output the settings
// file the first run of scripts/start.sh gives the user, from the table of
// the settings keys, printing to PRINTER ("pdf:/home/anna/gestiva/stampe").

#include <cstdio>
#include <string>

#include "platform/settings_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: gestiva_settings_template STAMPANTE\n", stderr);
        return 2;
    }
    const std::string text = gestiva::firstRunSettingsText(argv[1]);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
