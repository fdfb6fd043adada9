// SPDX-License-Identifier: GPL-3.0-or-later
// Built only by the seam tests: includes the one header SEAM_HEADER names,
// as a file of the layer whose libraries the probe target links.
#include SEAM_HEADER

int seamProbe() { return 0; }
