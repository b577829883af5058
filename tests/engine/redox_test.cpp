// SPDX-License-Identifier: MIT
// The redox calls of the library: oxidation states by the formula-only
// rules over textbook compounds, each with the rule that decides it; the
// electron balance of textbook reactions, in which lost equals gained; and
// completion of skeletons in acidic and basic solution, each answer checked
// to conserve atoms and charge and to be the one textbooks print.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "balance.h"
#include "kmole.h"

namespace {

std::string fraction_text(KmoleFraction f) {
  std::string sign = f.numerator > 0 ? "+" : "";
  std::string text = sign + std::to_string(f.numerator);
  if (f.denominator != 1) text += "/" + std::to_string(f.denominator);
  return text;
}

// "El:state(rule)" for each element, "?" for a state not decided.
std::string states_text(const char *formula) {
  KmoleStates states;
  if (kmole_oxidation_states(formula, sized(&states)) != KMOLE_OK) return "not a formula";
  std::string text;
  for (int e = 0; e < states.element_count; ++e) {
    const KmoleElementState &row = states.elements[e];
    if (!text.empty()) text += " ";
    text += std::string(row.symbol) + ":" + (row.decided ? fraction_text(row.state) : "?");
  }
  return text;
}

int rule_of(const char *formula, const char *symbol) {
  KmoleStates states;
  kmole_oxidation_states(formula, sized(&states));
  for (int e = 0; e < states.element_count; ++e)
    if (std::strcmp(states.elements[e].symbol, symbol) == 0) return states.elements[e].rule;
  return 0;
}

struct StatesCase {
  const char *formula;
  const char *states;
  const char *symbol; // the element whose rule is checked
  int rule;
  const char *why;
};

const StatesCase STATES[] = {
    // elements and binary compounds
    {"O3", "O:0", "O", KMOLE_RULE_ELEMENT, "an element alone"},
    {"Fe{3+}", "Fe:+3", "Fe", KMOLE_RULE_ELEMENT, "a simple ion: its charge"},
    {"S2{2-}", "S:-1", "S", KMOLE_RULE_ELEMENT, "the charge over the atoms"},
    {"Fe2O3", "Fe:+3 O:-2", "Fe", KMOLE_RULE_REST, "the last element takes the rest"},
    {"ZnS", "Zn:+2 S:-2", "S", KMOLE_RULE_NEGATIVE, "the more electronegative first"},
    {"FeCl3", "Fe:+3 Cl:-1", "Cl", KMOLE_RULE_HALOGEN, "Cl without O"},
    {"ICl", "I:+1 Cl:-1", "I", KMOLE_RULE_REST, "the lighter halogen is -1"},
    {"ClF3", "Cl:+3 F:-1", "F", KMOLE_RULE_FLUORINE, "F is always -1"},
    // oxoanions and oxoacids
    {"KMnO4", "K:+1 Mn:+7 O:-2", "Mn", KMOLE_RULE_REST, "permanganate"},
    {"K2MnO4", "K:+1 Mn:+6 O:-2", "Mn", KMOLE_RULE_REST, "manganate, by the rules alone"},
    {"K2Cr2O7", "K:+1 Cr:+6 O:-2", "K", KMOLE_RULE_METAL, "group 1"},
    {"Cr2O7{2-}", "Cr:+6 O:-2", "O", KMOLE_RULE_OXYGEN, "an oxoanion"},
    {"KClO3", "K:+1 Cl:+5 O:-2", "Cl", KMOLE_RULE_REST, "Cl with O takes the rest"},
    {"H2SO4", "H:+1 S:+6 O:-2", "H", KMOLE_RULE_HYDROGEN, "H +1 beside non-metals"},
    // hydrides
    {"NaH", "Na:+1 H:-1", "H", KMOLE_RULE_HYDRIDE, "a metal hydride"},
    {"LiAlH4", "Li:+1 Al:+3 H:-1", "H", KMOLE_RULE_HYDRIDE, "with metals only"},
    {"NaBH4", "Na:+1 B:+3 H:-1", "H", KMOLE_RULE_HYDRIDE, "boron counts with the metals"},
    {"PH3", "P:-3 H:+1", "H", KMOLE_RULE_HYDROGEN, "the school convention for PH3"},
    {"SiH4", "Si:-4 H:+1", "Si", KMOLE_RULE_REST, "and for SiH4"},
    // peroxides, superoxide, ozonide, oxygen with fluorine
    {"H2O2", "H:+1 O:-1", "O", KMOLE_RULE_PEROXIDE, "a peroxide"},
    {"BaO2", "Ba:+2 O:-1", "O", KMOLE_RULE_PEROXIDE, "beside a metal that fixes itself"},
    {"KO2", "K:+1 O:-1/2", "O", KMOLE_RULE_PEROXIDE, "a superoxide"},
    {"KO3", "K:+1 O:-1/3", "O", KMOLE_RULE_PEROXIDE, "an ozonide"},
    {"OF2", "O:+2 F:-1", "O", KMOLE_RULE_PEROXIDE, "O with F"},
    // fractional averages of atoms that are alike
    {"S4O6{2-}", "S:+5/2 O:-2", "S", KMOLE_RULE_REST, "tetrathionate"},
    {"NaN3", "Na:+1 N:-1/3", "N", KMOLE_RULE_REST, "an azide"},
    {"FeO1.5", "Fe:+3 O:-2", "Fe", KMOLE_RULE_REST, "a fractional amount"},
    {"Fe0.947O", "Fe:+2000/947 O:-2", "Fe", KMOLE_RULE_REST, "an amount below 1, as typed"},
    {"CaC2", "Ca:+2 C:-1", "C", KMOLE_RULE_REST, "an acetylide beside a metal that fixes itself"},
    {"Na2S2", "Na:+1 S:-1", "S", KMOLE_RULE_REST, "a disulfide beside a metal that fixes itself"},
    // organic molecules
    {"C3H8", "C:-8/3 H:+1", "C", KMOLE_RULE_REST, "propane"},
    {"C8H18", "C:-9/4 H:+1", "C", KMOLE_RULE_REST, "octane"},
    {"CH3COOH", "C:0 H:+1 O:-2", "C", KMOLE_RULE_REST, "acetic acid"},
    {"C6H12O6", "C:0 H:+1 O:-2", "C", KMOLE_RULE_REST, "glucose"},
    {"C2H5OH", "C:-2 H:+1 O:-2", "C", KMOLE_RULE_REST, "ethanol"},
    // known groups read first
    {"CuSO4", "Cu:+2 S:+6 O:-2", "S", KMOLE_RULE_ION, "a trailing sulfate"},
    {"FeSO4", "Fe:+2 S:+6 O:-2", "Fe", KMOLE_RULE_REST, "what the sulfate leaves"},
    {"Cr2(SO4)3", "Cr:+3 S:+6 O:-2", "S", KMOLE_RULE_ION, "a bracketed sulfate"},
    {"Cu(NO3)2", "Cu:+2 N:+5 O:-2", "N", KMOLE_RULE_ION, "a bracketed nitrate"},
    {"FeCO3", "Fe:+2 C:+4 O:-2", "C", KMOLE_RULE_ION, "a trailing carbonate"},
    {"(NH4)2SO4", "N:-3 H:+1 S:+6 O:-2", "N", KMOLE_RULE_ION, "ammonium and sulfate"},
    {"NH4Cl", "N:-3 H:+1 Cl:-1", "N", KMOLE_RULE_REST, "the rules alone suffice"},
    {"KCN", "K:+1 C:+2 N:-3", "C", KMOLE_RULE_ION, "cyanide"},
    {"KSCN", "K:+1 S:-2 C:+4 N:-3", "S", KMOLE_RULE_ION, "thiocyanate"},
    // complex salts and hydrates
    {"K4[Fe(CN)6]", "K:+1 Fe:+2 C:+2 N:-3", "Fe", KMOLE_RULE_REST, "hexacyanoferrate(II)"},
    {"K3[Fe(CN)6]", "K:+1 Fe:+3 C:+2 N:-3", "Fe", KMOLE_RULE_REST, "hexacyanoferrate(III)"},
    {"[Cu(NH3)4]SO4", "Cu:+2 N:-3 H:+1 S:+6 O:-2", "N", KMOLE_RULE_ION, "an ammine ligand"},
    {"CuSO4*5H2O", "Cu:+2 S:+6 O:-2 H:+1", "H", KMOLE_RULE_ION, "the water of a hydrate"},
    {"NH4NO3", "N:+1 H:+1 O:-2", "N", KMOLE_RULE_ION, "-3 and +5: their average"},
    // structures: atoms bound to each other, mixed valence, spinels
    {"FeS2", "Fe:+2 S:-1", "S", KMOLE_RULE_STRUCTURE, "pyrite: Fe{2+} and S2{2-}"},
    {"Ag2C2", "Ag:+1 C:-1", "C", KMOLE_RULE_STRUCTURE, "silver acetylide: C2{2-}"},
    {"KI3", "K:+1 I:-1/3", "I", KMOLE_RULE_STRUCTURE, "a triiodide: I3{-}"},
    {"Fe3O4", "Fe:+8/3 O:-2", "Fe", KMOLE_RULE_STRUCTURE, "Fe(+2)Fe2(+3)O4: the average"},
    {"Pb3O4", "Pb:+8/3 O:-2", "Pb", KMOLE_RULE_STRUCTURE, "Pb2(+2)Pb(+4)O4: the average"},
    {"Mn3O4", "Mn:+8/3 O:-2", "Mn", KMOLE_RULE_STRUCTURE, "Mn(+2)Mn2(+3)O4"},
    {"CaOCl2", "Ca:+2 O:-2 Cl:0", "Cl", KMOLE_RULE_STRUCTURE, "Ca(OCl)Cl: Cl +1 and -1"},
    {"FeCr2O4", "Fe:+2 Cr:+3 O:-2", "Cr", KMOLE_RULE_STRUCTURE, "chromite, a spinel"},
    {"NiFe2O4", "Ni:+2 Fe:+3 O:-2", "Fe", KMOLE_RULE_STRUCTURE, "a ferrite spinel"},
    {"ZnFe2O4", "Zn:+2 Fe:+3 O:-2", "Zn", KMOLE_RULE_STRUCTURE, "a ferrite spinel"},
    {"MgAl2O4", "Mg:+2 Al:+3 O:-2", "Al", KMOLE_RULE_METAL, "a spinel the rules decide"},
    {"CuFeS2", "Cu:+2 Fe:+2 S:-2", "Cu", KMOLE_RULE_STRUCTURE, "chalcopyrite, the school convention"},
    // hexacyanoferrates of a metal no rule fixes: the complex's iron +2 or +3,
    // whichever gives the outer metal a whole state it takes
    {"Cu2[Fe(CN)6]", "Cu:+2 Fe:+2 C:+2 N:-3", "Cu", KMOLE_RULE_STRUCTURE, "copper(II) hexacyanoferrate(II)"},
    {"Zn3[Fe(CN)6]2", "Zn:+2 Fe:+3 C:+2 N:-3", "Fe", KMOLE_RULE_STRUCTURE, "zinc hexacyanoferrate(III)"},
    {"Ag4[Fe(CN)6]", "Ag:+1 Fe:+2 C:+2 N:-3", "Ag", KMOLE_RULE_STRUCTURE, "silver hexacyanoferrate(II)"},
    {"Fe[Fe(CN)6]", "Fe:+3 C:+2 N:-3", "Fe", KMOLE_RULE_REST, "Berlin green: both readings fit, the rules'"},
    {"Fe2SiO4", "Fe:+2 Si:+4 O:-2", "Fe", KMOLE_RULE_REST, "an orthosilicate, SiO4{4-}"},
    // peroxo compounds: the element at its highest state, O-O pairs at -1
    {"CrO5", "Cr:+6 O:-6/5", "Cr", KMOLE_RULE_PEROXO, "CrO(O2)2"},
    {"K2S2O8", "K:+1 S:+6 O:-7/4", "S", KMOLE_RULE_PEROXO, "peroxodisulfate"},
    {"Na2S2O8", "Na:+1 S:+6 O:-7/4", "O", KMOLE_RULE_PEROXO, "peroxodisulfate"},
    {"(NH4)2S2O8", "N:-3 H:+1 S:+6 O:-7/4", "S", KMOLE_RULE_PEROXO, "beside ammonium"},
    {"H2SO5", "H:+1 S:+6 O:-8/5", "S", KMOLE_RULE_PEROXO, "Caro's acid"},
    {"KHSO5", "K:+1 H:+1 S:+6 O:-8/5", "S", KMOLE_RULE_PEROXO, "peroxomonosulfate"},
    {"ZnO2", "Zn:+2 O:-1", "O", KMOLE_RULE_PEROXO, "zinc peroxide"},
    {"NCl3", "N:+3 Cl:-1", "Cl", KMOLE_RULE_HALOGEN, "by Pauling's scale Cl is the more electronegative"},
    // not decided by the formula alone
    {"MnO5", "Mn:? O:-2", "Mn", KMOLE_RULE_UNDECIDED_RANGE, "Mn +10 is no state, and no peroxo pairs make +7"},
    {"Cu2FeSnS4", "Cu:? Fe:? Sn:? S:-2", "Cu", KMOLE_RULE_UNDECIDED_SHARED, "three metals share +8"},
    // what is not one formula
    {"H2+O2", "not a formula", "", 0, "two substances"},
    {"H2O=", "not a formula", "", 0, "an equation"},
    {"", "not a formula", "", 0, "nothing"},
    {"H2O\xc2\xab", "not a formula", "", 0, "a byte the engine passes over"},
    {"e", "", "", 0, "the electron has no elements"},
};

TEST(OxidationStates, TextbookCompoundsWithTheirRules) {
  for (const StatesCase &c : STATES) {
    EXPECT_EQ(states_text(c.formula), c.states) << c.formula << ": " << c.why;
    if (c.symbol[0] != '\0') {
      EXPECT_EQ(rule_of(c.formula, c.symbol), c.rule) << c.formula << " " << c.symbol << ": " << c.why;
    }
  }
}

// Each element's atoms at their states, in their groups: "N -3 NH4{+} 1,
// +5 NO3{-} 1" for NH4NO3; a part outside any group has no name.
std::string parts_text(const char *formula, const char *symbol) {
  KmoleStates states;
  kmole_oxidation_states(formula, sized(&states));
  for (int e = 0; e < states.element_count; ++e) {
    const KmoleElementState &row = states.elements[e];
    if (std::strcmp(row.symbol, symbol) != 0) continue;
    std::string text;
    for (int p = 0; p < row.part_count; ++p) {
      if (!text.empty()) text += ", ";
      text += fraction_text(row.parts[p].state);
      if (row.parts[p].group[0] != '\0') text += std::string(" ") + row.parts[p].group;
      text += " " + fraction_text(row.parts[p].count).substr(1);
    }
    return text + (row.mixed ? " mixed" : "");
  }
  return "no " + std::string(symbol);
}

struct PartsCase {
  const char *formula;
  const char *symbol;
  const char *parts;
};

const PartsCase PARTS[] = {
    {"NH4NO3", "N", "-3 NH4{+} 1, +5 NO3{-} 1 mixed"},
    {"(NH4)2Cr2O7", "N", "-3 NH4{+} 2"},
    {"Fe3O4", "Fe", "+2 1, +3 2 mixed"},
    {"Pb3O4", "Pb", "+2 2, +4 1 mixed"},
    {"CaOCl2", "Cl", "+1 OCl{-} 1, -1 Cl{-} 1 mixed"},
    {"FeS2", "S", "-1 S2{2-} 2"},
    {"KI3", "I", "-1/3 I3{-} 3"},
    {"Na2O2", "O", "-1 O2{2-} 2"},
    {"KO2", "O", "-1/2 O2{-} 2"},
    {"CrO5", "O", "-2 1, -1 O2{2-} 4 mixed"},
    {"Fe4[Fe(CN)6]3", "Fe", "+3 4, +2 [Fe(CN)6]{4-} 3 mixed"},
    {"Fe3[Fe(CN)6]2", "Fe", "+2 3, +3 [Fe(CN)6]{3-} 2 mixed"},
    {"K2S2O8", "O", "-2 6, -1 O2{2-} 2 mixed"},
    {"(NH4)2S2O8", "O", "-2 6, -1 O2{2-} 2 mixed"},
    {"H2SO5", "O", "-2 3, -1 O2{2-} 2 mixed"},
    {"CuSO4*5H2O", "O", "-2 SO4{2-} 4, -2 H2O 5"},
    {"K4[Fe(CN)6]", "C", "+2 CN{-} 6"},
    {"H2O", "O", "-2 1"},
};

TEST(OxidationStates, EachElementsAtomsAtTheirStatesInTheirGroups) {
  for (const PartsCase &c : PARTS) EXPECT_EQ(parts_text(c.formula, c.symbol), c.parts) << c.formula;
  KmoleStates states;
  kmole_oxidation_states("Cr2(SO4)3", sized(&states));
  EXPECT_STREQ(states.elements[1].ion, "SO4");
  kmole_oxidation_states("FeS2", sized(&states));
  EXPECT_STREQ(states.elements[1].ion, "S2");
}

struct ElectronCase {
  const char *equation;    // a skeleton, as typed
  const char *coefficients; // the textbook's balance, blank-separated; "" for the engine's own
  const char *rows;        // "El from>to:electrons" joined by "; "
  const char *oxidant;
  const char *reductant;
};

// Rows, oxidants and reductants as a teacher writes them: only the atoms
// that change state have a row, counted from each substance's own states.
const ElectronCase ELECTRONS[] = {
    {"KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "", "Mn +7>+2:+10; Cl -1>0:-10", "KMnO4", "HCl"},
    {"Cu+HNO3=Cu(NO3)2+NO+H2O", "", "Cu 0>+2:-6; N +5>+2:+6", "HNO3", "Cu"},
    {"K2Cr2O7+H2SO4+FeSO4=Cr2(SO4)3+Fe2(SO4)3+K2SO4+H2O", "", "Cr +6>+3:+6; Fe +2>+3:-6",
     "K2Cr2O7", "FeSO4"},
    // peroxides: only the peroxide's O moves; oxide and sulfate O keep -2
    {"KMnO4+H2O2+H2SO4=MnSO4+O2+K2SO4+H2O", "2 5 3 2 5 1 8", "Mn +7>+2:+10; O -1>0:-10",
     "KMnO4", "H2O2"},
    {"K2Cr2O7+H2O2+H2SO4=Cr2(SO4)3+O2+K2SO4+H2O", "1 3 4 1 3 1 7", "Cr +6>+3:+6; O -1>0:-6",
     "K2Cr2O7", "H2O2"},
    {"PbO2+H2O2=PbO+O2+H2O", "1 1 1 1 1", "Pb +4>+2:+2; O -1>0:-2", "PbO2", "H2O2"},
    {"MnO2+H2O2+H2SO4=MnSO4+O2+H2O", "1 1 1 1 1 2", "Mn +4>+2:+2; O -1>0:-2", "MnO2", "H2O2"},
    {"Ag2O+H2O2=Ag+O2+H2O", "1 1 2 1 1", "Ag +1>0:+2; O -1>0:-2", "Ag2O", "H2O2"},
    {"K2S2O8+MnSO4+H2O=KMnO4+K2SO4+H2SO4", "5 2 8 2 4 8", "O -1>-2:+10; Mn +2>+7:-10",
     "K2S2O8", "MnSO4"},
    // disproportionation and intramolecular redox
    {"H2O2=H2O+O2", "", "O -1>-2:+2; O -1>0:-2", "H2O2", "H2O2"},
    {"Na2O2+CO2=Na2CO3+O2", "", "O -1>-2:+2; O -1>0:-2", "Na2O2", "Na2O2"},
    {"KO2+CO2=K2CO3+O2", "", "O -1/2>-2:+3; O -1/2>0:-3", "KO2", "KO2"},
    {"Na2O2+H2O=NaOH+O2", "", "O -1>-2:+2; O -1>0:-2", "Na2O2", "Na2O2"},
    {"CaOCl2+HCl=CaCl2+Cl2+H2O", "", "Cl +1>0:+1; Cl -1>0:-1", "CaOCl2", "HCl"},
    {"KClO3=KCl+O2", "", "Cl +5>-1:+12; O -2>0:-12", "KClO3", "KClO3"},
    {"NH4NO3=N2O+H2O", "", "N -3>+1:-4; N +5>+1:+4", "NH4NO3", "NH4NO3"},
    {"(NH4)2Cr2O7=N2+Cr2O3+H2O", "", "N -3>0:-6; Cr +6>+3:+6", "(NH4)2Cr2O7", "(NH4)2Cr2O7"},
    {"Cl2+KOH=KCl+KClO3+H2O", "", "Cl 0>-1:+5; Cl 0>+5:-5", "Cl2", "Cl2"},
    {"CrO5=Cr2O3+O2", "", "Cr +6>+3:+12; O -1>-2:+2; O -1>0:-14", "CrO5", "CrO5"},
    // structures: pyrite, magnetite, red lead, chromite
    {"FeS2+O2=Fe2O3+SO2", "", "Fe +2>+3:-4; S -1>+4:-40; O 0>-2:+44", "O2", "FeS2"},
    {"Fe3O4+CO=Fe+CO2", "", "Fe +2>0:+2; Fe +3>0:+6; C +2>+4:-8", "Fe3O4", "CO"},
    {"Fe3O4+HNO3=Fe(NO3)3+NO+H2O", "", "Fe +2>+3:-3; N +5>+2:+3", "HNO3", "Fe3O4"},
    {"Pb3O4+HCl=PbCl2+Cl2+H2O", "", "Pb +4>+2:+2; Cl -1>0:-2", "Pb3O4", "HCl"},
    {"FeCr2O4+K2CO3+O2=K2CrO4+Fe2O3+CO2", "", "Fe +2>+3:-4; Cr +3>+6:-24; O 0>-2:+28", "O2",
     "FeCr2O4"},
    // no element changes its state
    {"Fe3O4+HCl=FeCl2+FeCl3+H2O", "", "", "", ""},
    // the qualitative reactions of Fe{3+}, Fe{2+} and Cu{2+}: Prussian blue,
    // Turnbull's blue and copper hexacyanoferrate, exchanges as books write them
    {"FeCl3+K4[Fe(CN)6]=Fe4[Fe(CN)6]3+KCl", "", "", "", ""},
    {"FeSO4+K3[Fe(CN)6]=Fe3[Fe(CN)6]2+K2SO4", "", "", "", ""},
    {"CuSO4+K4[Fe(CN)6]=Cu2[Fe(CN)6]+K2SO4", "", "", "", ""},
    {"Fe3O4+Fe3O4=Fe3O4+Fe3O4", "1 1 1 1", "", "", ""},
};

// The record of `equation` balanced with `coefficients` ("" for the
// engine's own balance), each substance on the side it was typed; the
// coefficients are checked to conserve every element and the charge.
KmoleReaction balanced_record(const char *equation, const char *coefficients) {
  KmoleReaction reaction;
  kmole_describe(equation, sized(&reaction));
  if (coefficients[0] == '\0') return reaction;
  EXPECT_TRUE(reaction.parsed) << equation;
  const char *at = coefficients;
  for (int s = 0; s < reaction.substance_count; ++s) {
    char *end = nullptr;
    double value = std::strtod(at, &end);
    at = end;
    KmoleSubstance &substance = reaction.substances[s];
    substance.side = s < reaction.typed_left ? KMOLE_SIDE_LEFT : KMOLE_SIDE_RIGHT;
    substance.coefficient = value;
    substance.value = substance.side == KMOLE_SIDE_LEFT ? value : -value;
  }
  for (int row = 0; row <= reaction.element_count; ++row) {
    double sum = 0;
    for (int s = 0; s < reaction.substance_count; ++s) {
      const KmoleSubstance &substance = reaction.substances[s];
      sum += substance.value * (row < reaction.element_count ? substance.amount[row] : substance.charge);
    }
    EXPECT_EQ(sum, 0) << equation << " row " << row;
  }
  reaction.status = KMOLE_OK;
  reaction.message = -1;
  reaction.scaling = KMOLE_SCALING_WHOLE;
  reaction.multiplier = 1;
  return reaction;
}

std::string electron_rows(const KmoleReaction &reaction, const KmoleElectrons &e,
                          std::string *oxidant, std::string *reductant) {
  std::string text;
  for (int i = 0; i < e.row_count; ++i) {
    const KmoleElectronRow &row = e.rows[i];
    if (!text.empty()) text += "; ";
    text += std::string(row.symbol) + " " + fraction_text(row.from) + ">" +
            fraction_text(row.to) + ":" + fraction_text(row.electrons);
    EXPECT_EQ(row.net, 0);
  }
  for (int s = 0; s < reaction.substance_count; ++s) {
    if (e.oxidant[s]) *oxidant += (oxidant->empty() ? "" : " ") + std::string(reaction.substances[s].text);
    if (e.reductant[s]) *reductant += (reductant->empty() ? "" : " ") + std::string(reaction.substances[s].text);
  }
  return text;
}

TEST(ElectronBalance, TextbookReactionsLoseWhatTheyGain) {
  for (const ElectronCase &c : ELECTRONS) {
    KmoleReaction reaction = balanced_record(c.equation, c.coefficients);
    KmoleElectrons electrons;
    int status = kmole_electron_balance(&reaction, sized(&electrons));
    std::string oxidant, reductant;
    EXPECT_EQ(electron_rows(reaction, electrons, &oxidant, &reductant), c.rows) << c.equation;
    EXPECT_EQ(oxidant, c.oxidant) << c.equation;
    EXPECT_EQ(reductant, c.reductant) << c.equation;
    EXPECT_EQ(status, c.rows[0] != '\0' ? KMOLE_OK : KMOLE_NO_CHANGE) << c.equation;
    if (c.rows[0] != '\0') {
      EXPECT_EQ(electrons.balanced, 1) << c.equation;
      EXPECT_EQ(fraction_text(electrons.gained), fraction_text(electrons.lost)) << c.equation;
    }
  }
}

TEST(ElectronBalance, HalfReactionsAndWhatItCannotTell) {
  KmoleReaction reaction;
  KmoleElectrons electrons;
  kmole_describe("MnO4{-}+H{+}+e=Mn{2+}+H2O", sized(&reaction));
  ASSERT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_OK);
  EXPECT_EQ(fraction_text(electrons.gained), "+5");
  EXPECT_EQ(fraction_text(electrons.free_electrons), "+5");
  EXPECT_EQ(electrons.balanced, 1);

  kmole_describe("Zn+HCl=ZnCl2+H2", sized(&reaction));
  ASSERT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_OK);
  kmole_describe("NaOH+HCl=NaCl+H2O", sized(&reaction));
  EXPECT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_NO_CHANGE);
  kmole_describe("Na+NaCl2=NaCl", sized(&reaction));
  ASSERT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_UNDECIDED);
  EXPECT_STREQ(electrons.undecided_symbol, "Na");
  EXPECT_EQ(electrons.undecided_substance, 1);
  EXPECT_EQ(electrons.row_count, 0);
  // Mn(+2)Mn2(+3)O4 = 2 MnO2 + Mn: which Mn goes to +4 and which to 0 the
  // counts alone do not say
  kmole_describe("Mn3O4=MnO2+Mn", sized(&reaction));
  ASSERT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_AMBIGUOUS);
  EXPECT_STREQ(electrons.undecided_symbol, "Mn");
  EXPECT_EQ(electrons.row_count, 0);
  // carbon alone changing at averages over a molecule's carbon atoms: an
  // esterification and its reverse are no redox, though the averages (-2
  // and 0 to -1) would make them one; the substance at an average is named
  const struct {
    const char *equation;
    int substance;
  } AVERAGED[] = {{"C2H5OH+CH3COOH=CH3COOC2H5+H2O", 0}, {"CH3COOC2H5+NaOH=CH3COONa+C2H5OH", 0},
                  {"HCOOH+CH3OH=HCOOCH3+H2O", 2}};
  for (const auto &one : AVERAGED) {
    kmole_describe(one.equation, sized(&reaction));
    ASSERT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_AMBIGUOUS) << one.equation;
    EXPECT_STREQ(electrons.undecided_symbol, "C") << one.equation;
    EXPECT_EQ(electrons.undecided_substance, one.substance) << one.equation;
    EXPECT_EQ(electrons.row_count, 0) << one.equation;
  }
  // with another element changing, the averages are the school method
  // (C2H5OH to CH3CHO: -2 to -1); one carbon atom a molecule is its own
  // state (the Cannizzaro reaction of HCHO, 2 CO = C + CO2), and so is each
  // of an oxalate's two (+3); sulfur's average in thiosulfate stays the
  // books' +2
  for (const char *equation : {"C2H5OH+K2Cr2O7+H2SO4=CH3CHO+Cr2(SO4)3+K2SO4+H2O",
                               "HCHO+NaOH=HCOONa+CH3OH", "CO=C+CO2", "Na2S2O3+HCl=NaCl+S+SO2+H2O",
                               "CaC2O4=CaCO3+CO", "H2C2O4=CO+CO2+H2O"}) {
    kmole_describe(equation, sized(&reaction));
    EXPECT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_OK) << equation;
  }
  kmole_describe("H2+O2=H2O2+H2O", sized(&reaction));
  EXPECT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_NOT_BALANCED);
}

struct CompletionCase {
  const char *skeleton;
  int medium;
  int status;
  const char *balanced;
  bool by_couples;
};

const int ACID = KMOLE_MEDIUM_ACID, BASE = KMOLE_MEDIUM_BASE;

const CompletionCase COMPLETIONS[] = {
    {"MnO4{-}+Fe{2+}=Mn{2+}+Fe{3+}", ACID, KMOLE_OK,
     "MnO4{-} + 5 Fe{2+} + 8 H{+} = Mn{2+} + 5 Fe{3+} + 4 H2O", false},
    {"MnO4{-}+I{-}=MnO2+I2", BASE, KMOLE_OK,
     "2 MnO4{-} + 6 I{-} + 4 H2O = 2 MnO2 + 3 I2 + 8 OH{-}", false},
    {"Cl2=Cl{-}+ClO3{-}", BASE, KMOLE_OK,
     "3 Cl2 + 6 OH{-} = 5 Cl{-} + ClO3{-} + 3 H2O", false},
    {"Zn+Cu{2+}=Zn{2+}+Cu", ACID, KMOLE_NOTHING_ADDED, "Zn + Cu{2+} = Zn{2+} + Cu", false},
    {"Zn+Cu{2+}=Zn{2+}+Cu", BASE, KMOLE_NOTHING_ADDED, "Zn + Cu{2+} = Zn{2+} + Cu", false},
    {"MnO4{-}+H2O2=Mn{2+}+O2", ACID, KMOLE_OK,
     "2 MnO4{-} + 5 H2O2 + 6 H{+} = 2 Mn{2+} + 5 O2 + 8 H2O", true},
    {"H2O2+MnO4{-}=O2+MnO2", BASE, KMOLE_OK,
     "3 H2O2 + 2 MnO4{-} = 3 O2 + 2 MnO2 + 2 OH{-} + 2 H2O", true},
    {"Cr2O7{2-}+H2O2=Cr{3+}+O2", ACID, KMOLE_OK,
     "Cr2O7{2-} + 3 H2O2 + 8 H{+} = 2 Cr{3+} + 3 O2 + 7 H2O", true},
    {"As2S3+NO3{-}=H3AsO4+SO4{2-}+NO", ACID, KMOLE_OK,
     "3 As2S3 + 28 NO3{-} + 10 H{+} + 4 H2O = 6 H3AsO4 + 9 SO4{2-} + 28 NO", false},
    {"Cr2O7{2-}+I{-}=Cr{3+}+I2", ACID, KMOLE_OK,
     "Cr2O7{2-} + 6 I{-} + 14 H{+} = 2 Cr{3+} + 3 I2 + 7 H2O", false},
    {"Cl2+IO3{-}=IO4{-}+Cl{-}", BASE, KMOLE_OK,
     "Cl2 + IO3{-} + 2 OH{-} = IO4{-} + 2 Cl{-} + H2O", false},
    {"Cu+NO3{-}=Cu{2+}+NO", ACID, KMOLE_OK,
     "3 Cu + 2 NO3{-} + 8 H{+} = 3 Cu{2+} + 2 NO + 4 H2O", false},
    {"MnO4{-}+C2O4{2-}=Mn{2+}+CO2", ACID, KMOLE_OK,
     "2 MnO4{-} + 5 C2O4{2-} + 16 H{+} = 2 Mn{2+} + 10 CO2 + 8 H2O", false},
    {"MnO4{-}+SO3{2-}=MnO4{2-}+SO4{2-}", BASE, KMOLE_OK,
     "2 MnO4{-} + SO3{2-} + 2 OH{-} = 2 MnO4{2-} + SO4{2-} + H2O", false},
    {"Fe{3+}+H2=Fe{2+}", ACID, KMOLE_OK, "2 Fe{3+} + H2 = 2 Fe{2+} + 2 H{+}", false},
    {"Fe{3+}+H2=Fe{2+}", BASE, KMOLE_OK,
     "2 Fe{3+} + H2 + 2 OH{-} = 2 Fe{2+} + 2 H2O", false},
    {"MnO4{-}+e=MnO2", BASE, KMOLE_OK, "MnO4{-} + 3 e + 2 H2O = MnO2 + 4 OH{-}", false},
    // peroxides and superoxides as reductant or oxidant: couples by the
    // O2{2-} group, with K+, Na+ and sulfate as spectators
    {"Na2O2+MnO4{-}=O2+Mn{2+}+Na{+}", ACID, KMOLE_OK,
     "5 Na2O2 + 2 MnO4{-} + 16 H{+} = 5 O2 + 2 Mn{2+} + 10 Na{+} + 8 H2O", true},
    {"Na2O2+KMnO4+H2SO4=O2+MnSO4+Na2SO4+K2SO4", ACID, KMOLE_OK,
     "5 Na2O2 + 2 KMnO4 + 8 H2SO4 = 5 O2 + 2 MnSO4 + 5 Na2SO4 + K2SO4 + 8 H2O", true},
    {"KMnO4+H2O2+H2SO4=MnSO4+O2+K2SO4", ACID, KMOLE_OK,
     "2 KMnO4 + 5 H2O2 + 3 H2SO4 = 2 MnSO4 + 5 O2 + K2SO4 + 8 H2O", true},
    {"K2Cr2O7+H2O2+H2SO4=Cr2(SO4)3+O2+K2SO4", ACID, KMOLE_OK,
     "K2Cr2O7 + 3 H2O2 + 4 H2SO4 = Cr2(SO4)3 + 3 O2 + K2SO4 + 7 H2O", true},
    {"PbO2+H2O2=PbO+O2", ACID, KMOLE_OK, "PbO2 + H2O2 = PbO + O2 + H2O", true},
    {"MnO2+H2O2=Mn{2+}+O2", ACID, KMOLE_OK,
     "MnO2 + H2O2 + 2 H{+} = Mn{2+} + O2 + 2 H2O", true},
    {"Ag2O+H2O2=Ag+O2", BASE, KMOLE_OK, "Ag2O + H2O2 = 2 Ag + O2 + H2O", true},
    {"ClO{-}+H2O2=Cl{-}+O2", BASE, KMOLE_OK, "ClO{-} + H2O2 = Cl{-} + O2 + H2O", true},
    {"Cr{3+}+H2O2=CrO4{2-}", BASE, KMOLE_OK,
     "2 Cr{3+} + 3 H2O2 + 10 OH{-} = 2 CrO4{2-} + 8 H2O", false},
    {"S2O8{2-}+Mn{2+}=MnO4{-}+SO4{2-}", ACID, KMOLE_OK,
     "5 S2O8{2-} + 2 Mn{2+} + 8 H2O = 2 MnO4{-} + 10 SO4{2-} + 16 H{+}", false},
    // an electron typed on the wrong side stands where it belongs
    {"MnO4{-}=MnO2+e", BASE, KMOLE_OK, "MnO4{-} + 3 e + 2 H2O = MnO2 + 4 OH{-}", false},
    {"H2O2=O2+e", ACID, KMOLE_OK, "H2O2 = O2 + 2 e + 2 H{+}", false},
    // typed water or ion: moved where it belongs
    {"Cr2O7{2-}+I{-}+H2O=Cr{3+}+I2+H{+}", ACID, KMOLE_OK,
     "Cr2O7{2-} + 6 I{-} + 14 H{+} = 2 Cr{3+} + 3 I2 + 7 H2O", false},
    // no answer, never a guess
    {"NO2+O3=N2O5+O2", ACID, KMOLE_AMBIGUOUS, "", false},
    {"Fe{2+}=Fe{3+}", ACID, KMOLE_CANNOT, "", false},
    {"Na{+}=K{+}", BASE, KMOLE_CANNOT, "", false},
    {"H2+O2", ACID, KMOLE_MESSAGE, "", false},
    {"H2O\xc2\xab+O2=H2O2", ACID, KMOLE_NOT_READ, "", false},
    {"H2+O2=H2O", 3, KMOLE_MISUSE, "", false},
    // an amount too small for the exact arithmetic is refused, never taken as none
    {"H2X1e-9+O2=H2O", ACID, KMOLE_OVERFLOW, "", false},
    // nor is an amount below 1 taken for a fraction near it (13/7652 here):
    // the answer would conserve that fraction, not the amount typed
    {"H=H0.001698903244", ACID, KMOLE_OVERFLOW, "", false},
};

// Every element and the charge are conserved by the answer, read back by
// the engine's own parse of the completed text.
void expect_conserved(const KmoleCompletion &c) {
  KmoleReaction reaction;
  kmole_describe(c.text, sized(&reaction));
  ASSERT_TRUE(reaction.parsed) << c.text;
  ASSERT_EQ(reaction.substance_count, c.substance_count) << c.text;
  for (int row = 0; row <= reaction.element_count; ++row) {
    double sum = 0;
    for (int s = 0; s < reaction.substance_count; ++s) {
      const KmoleSubstance &substance = reaction.substances[s];
      double amount = row < reaction.element_count ? substance.amount[row] : substance.charge;
      sum += (s < reaction.typed_left ? 1 : -1) * (double)c.coefficients[s] * amount;
    }
    EXPECT_EQ(sum, 0) << c.text << " row " << row;
  }
}

TEST(Completion, TextbookSkeletonsInBothMedia) {
  for (const CompletionCase &c : COMPLETIONS) {
    KmoleCompletion completion;
    int status = kmole_complete(c.skeleton, c.medium, sized(&completion));
    EXPECT_EQ(status, c.status) << c.skeleton;
    EXPECT_EQ(completion.status, status);
    EXPECT_STREQ(completion.balanced, c.balanced) << c.skeleton;
    EXPECT_EQ(completion.by_couples, c.by_couples ? 1 : 0) << c.skeleton;
    if (status == KMOLE_OK || status == KMOLE_NOTHING_ADDED) expect_conserved(completion);
  }
}

// Where the balance is unique, the engine itself gives the same answer for
// the completed text; where it is not, the engine finds the family.
TEST(Completion, TheEngineAgreesWithTheCompletedText) {
  for (const CompletionCase &c : COMPLETIONS) {
    KmoleCompletion completion;
    int status = kmole_complete(c.skeleton, c.medium, sized(&completion));
    if (status != KMOLE_OK && status != KMOLE_NOTHING_ADDED) continue;
    char result[KMOLE_RESULT_SIZE];
    int engine = kmole_balance_equation(completion.text, result, sizeof result);
    if (completion.by_couples) {
      EXPECT_EQ(engine, KMOLE_MESSAGE) << completion.text;
      EXPECT_STREQ(result, kmole_message_text(KMOLE_MSG_INFINITE_WAYS)) << completion.text;
    } else {
      EXPECT_EQ(engine, KMOLE_OK) << completion.text;
      EXPECT_STREQ(result, completion.balanced) << completion.text;
    }
  }
}

// The electron balance of the answers a completion gives, the couples'
// included: the peroxide's O is the only O that moves.
struct CompletedElectronsCase {
  const char *skeleton;
  int medium;
  const char *rows;
  const char *oxidant;
  const char *reductant;
};

const CompletedElectronsCase COMPLETED_ELECTRONS[] = {
    {"MnO4{-}+H2O2=Mn{2+}+O2", ACID, "Mn +7>+2:+10; O -1>0:-10", "MnO4{-}", "H2O2"},
    {"H2O2+MnO4{-}=O2+MnO2", BASE, "O -1>0:-6; Mn +7>+4:+6", "MnO4{-}", "H2O2"},
    {"ClO{-}+H2O2=Cl{-}+O2", BASE, "Cl +1>-1:+2; O -1>0:-2", "ClO{-}", "H2O2"},
    {"Na2O2+MnO4{-}=O2+Mn{2+}+Na{+}", ACID, "O -1>0:-10; Mn +7>+2:+10", "MnO4{-}", "Na2O2"},
    {"Na2O2+KMnO4+H2SO4=O2+MnSO4+Na2SO4+K2SO4", ACID, "O -1>0:-10; Mn +7>+2:+10", "KMnO4",
     "Na2O2"},
    {"Cr{3+}+H2O2=CrO4{2-}", BASE, "Cr +3>+6:-6; O -1>-2:+6", "H2O2", "Cr{3+}"},
    {"S2O8{2-}+Mn{2+}=MnO4{-}+SO4{2-}", ACID, "O -1>-2:+10; Mn +2>+7:-10", "S2O8{2-}", "Mn{2+}"},
};

TEST(Completion, TheAnswersElectronsAreTheTextbooks) {
  for (const CompletedElectronsCase &c : COMPLETED_ELECTRONS) {
    KmoleCompletion completion;
    ASSERT_EQ(kmole_complete(c.skeleton, c.medium, sized(&completion)), KMOLE_OK) << c.skeleton;
    KmoleReaction reaction;
    ASSERT_EQ(kmole_describe_completion(&completion, sized(&reaction)), KMOLE_OK) << c.skeleton;
    KmoleElectrons electrons;
    ASSERT_EQ(kmole_electron_balance(&reaction, sized(&electrons)), KMOLE_OK) << c.skeleton;
    std::string oxidant, reductant;
    EXPECT_EQ(electron_rows(reaction, electrons, &oxidant, &reductant), c.rows) << c.skeleton;
    EXPECT_EQ(oxidant, c.oxidant) << c.skeleton;
    EXPECT_EQ(reductant, c.reductant) << c.skeleton;
    EXPECT_EQ(electrons.balanced, 1) << c.skeleton;
  }
}

TEST(Completion, WhatWasAddedAndWhere) {
  KmoleCompletion c;
  kmole_complete("MnO4{-}+I{-}=MnO2+I2", KMOLE_MEDIUM_BASE, sized(&c));
  EXPECT_STREQ(c.text, "MnO4{-}+I{-}+H2O=MnO2+I2+OH{-}");
  EXPECT_EQ(c.water_side, KMOLE_SIDE_LEFT);
  EXPECT_EQ(c.ion_side, KMOLE_SIDE_RIGHT);
  EXPECT_EQ(c.water_typed, 0);
  kmole_complete("Cr2O7{2-}+I{-}+H2O=Cr{3+}+I2+H{+}", KMOLE_MEDIUM_ACID, sized(&c));
  EXPECT_EQ(c.water_typed, 1);
  EXPECT_EQ(c.ion_typed, 1);
  EXPECT_EQ(c.water_side, KMOLE_SIDE_RIGHT);
  EXPECT_EQ(c.ion_side, KMOLE_SIDE_LEFT);
  // a completion longer than the 254 characters a front end passes: each
  // amount written as 1 with 55 zeros after its point
  std::string one = "1." + std::string(54, '0');
  std::string skeleton = "Mn" + one + "O4{-}+Fe" + one + "{2+}=Mn" + one + "{2+}+Fe" + one + "{3+}";
  ASSERT_LE(skeleton.size(), (size_t)KMOLE_MAX_EQUATION_CHARS);
  EXPECT_EQ(kmole_complete(skeleton.c_str(), KMOLE_MEDIUM_ACID, sized(&c)), KMOLE_TOO_LONG);
  EXPECT_STREQ(c.text, "");
}

// A completion described as an answer: the engine's own where the balance is
// unique, the couples' coefficients where it is not; either way the electron
// balance reads it and lost equals gained.
TEST(Completion, DescribedAsAnAnswer) {
  KmoleCompletion c;
  KmoleReaction r;
  KmoleElectrons e;
  kmole_complete("MnO4{-}+H2O2=Mn{2+}+O2", KMOLE_MEDIUM_ACID, sized(&c));
  ASSERT_EQ(kmole_describe_completion(&c, sized(&r)), KMOLE_OK);
  EXPECT_STREQ(r.result, "2 MnO4{-} + 5 H2O2 + 6 H{+} = 2 Mn{2+} + 5 O2 + 8 H2O");
  EXPECT_EQ(r.substances[5].coefficient, 8);
  EXPECT_EQ(r.substances[5].side, KMOLE_SIDE_RIGHT);
  ASSERT_EQ(kmole_electron_balance(&r, sized(&e)), KMOLE_OK);
  EXPECT_EQ(e.balanced, 1);
  EXPECT_EQ(fraction_text(e.gained), "+10");

  kmole_complete("MnO4{-}+Fe{2+}=Mn{2+}+Fe{3+}", KMOLE_MEDIUM_ACID, sized(&c));
  ASSERT_EQ(kmole_describe_completion(&c, sized(&r)), KMOLE_OK);
  EXPECT_STREQ(r.result, c.balanced);
  kmole_complete("NO2+O3=N2O5+O2", KMOLE_MEDIUM_ACID, sized(&c));
  EXPECT_EQ(kmole_describe_completion(&c, sized(&r)), KMOLE_MESSAGE);
}

}  // namespace
