// SPDX-License-Identifier: MIT
// latex_document OUT.tex: a LaTeX document holding kmole_latex's copy of
// every answer of the corpora and of a table of awkward texts (amounts with
// a point or an exponent, hydrates, charges, electrons, bytes the engine
// passes over), each in a table row; pdflatex with mhchem must compile it.
// Prints how many answers it holds; a text with no copy is left out.
#include <cstdio>
#include <fstream>
#include <string>

#include "balance.h"
#include "kmole.h"

namespace {

const char *const AWKWARD[] = {
    "FeO1.5+HCl=FeCl3+H2O",      "C1e2H202+O2=CO2+H2O",        "CaSO4*0.5H2O+H2O=CaSO4*2H2O",
    "Cr2O7{2-}+H{+}+e=Cr{3+}+H2O", "[Cu(NH3)4]SO4*H2O=CuO+SO3+NH3+H2O", "(NH4)2.5Cl2.5=NH3+HCl",
    "H2+O2=H2O%",                 "H2+O2=H2O\\input /etc/hostname", "H2$+O2=H2O&", "H2^+O2=H2O",
    "Fe0.947O+O2=Fe2O3",
};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: latex_document OUT.tex [CORPUS ...]\n");
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "\\documentclass{article}\n\\usepackage[version=4]{mhchem}\n\\begin{document}\n";
  int written = 0;
  auto add = [&](const std::string &line) {
    KmoleReaction reaction;
    kmole_describe(line.c_str(), sized(&reaction));
    char text[2 * KMOLE_RESULT_SIZE];
    if (kmole_latex(&reaction, text, sizeof text) < 0) return;
    out << "\\noindent " << text << "\\par\n";
    ++written;
  };
  for (const char *line : AWKWARD) add(line);
  for (int a = 2; a < argc; ++a) {
    std::ifstream corpus(argv[a]);
    std::string line;
    while (std::getline(corpus, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 2 && line[0] != ';' && line[0] != '/' && line[0] != '\'' && line[0] != '#') add(line);
    }
  }
  out << "\\end{document}\n";
  std::printf("%d answers\n", written);
  return written > 0 ? 0 : 1;
}
