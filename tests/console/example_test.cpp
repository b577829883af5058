// SPDX-License-Identifier: MIT
// The example batch file, run as the README's first command runs it, prints
// exactly what the README shows.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "kmole_version.h"

namespace {

const char EXAMPLE_OUTPUT[] =
    KMOLE_PRODUCT "\n"
    "INPUT FILE:examples/reactions.txt\n"
    "1) ; " KMOLE_PRODUCT " example batch file: one equation or one comment per line. \n"
    "2) ; A line that starts with \";\", \"/\" or \"'\" is a comment; so is a line of at \n"
    "3) ; most two characters. Run it with:  kmolecon-utf8 -pexamples/reactions.txt \n"
    "4) ; \n"
    "5) ; The examples of the help text \n"
    "6) [Cu(NH3)4]SO4*H2O = CuO + SO3 + 4 NH3 + H2O\n"
    "7) 2 CaSO4*0.5H2O + 3 H2O = 2 CaSO4*2H2O\n"
    "8) Cr2O7{2-} + 14 H{+} + 6 e = 2 Cr{3+} + 7 H2O\n"
    "9) Fe{3+} + 3 e = Fe\n"
    "10) 2 FeO1.5 + 6 HCl = 2 FeCl3 + 3 H2O\n"
    "11)  \n"
    "12) / Combustion and everyday chemistry \n"
    "13) 2 H2 + O2 = 2 H2O\n"
    "14) CH4 + 2 O2 = CO2 + 2 H2O\n"
    "15) C3H8 + 5 O2 = 3 CO2 + 4 H2O\n"
    "16) C6H12O6 + 6 O2 = 6 CO2 + 6 H2O\n"
    "17) Fe2O3 + 3 CO = 2 Fe + 3 CO2\n"
    "18) 2 Al + 6 HCl = 2 AlCl3 + 3 H2\n"
    "19) (NH4)2SO4 + 2 NaOH = Na2SO4 + 2 NH3 + 2 H2O\n"
    "20)  \n"
    "21) / Redox reactions \n"
    "22) 2 KMnO4 + 16 HCl = 2 KCl + 2 MnCl2 + 5 Cl2 + 8 H2O\n"
    "23) 3 Cu + 8 HNO3 = 3 Cu(NO3)2 + 2 NO + 4 H2O\n"
    "24) K2Cr2O7 + 7 H2SO4 + 6 FeSO4 = Cr2(SO4)3 + 3 Fe2(SO4)3 + K2SO4 + 7 H2O\n"
    "25) 10 K4[Fe(CN)6] + 122 KMnO4 + 299 H2SO4 = 162 KHSO4 + 5 Fe2(SO4)3 + 122 MnSO4 + 60 HNO3 + 60 CO2 + 188 H2O\n"
    "26)  \n"
    "27) ' Ionic equations and half-reactions with electrons \n"
    "28) Ag{+} + Cl{-} = AgCl\n"
    "29) MnO4{-} + 5 Fe{2+} + 8 H{+} = Mn{2+} + 5 Fe{3+} + 4 H2O\n"
    "30) MnO4{-} + 8 H{+} + 5 e = Mn{2+} + 4 H2O\n"
    "31) Zn = Zn{2+} + 2 e\n"
    "32)  \n"
    "33) ' Hydrates \n"
    "34) CuSO4*5H2O = CuSO4 + 5 H2O\n"
    "35) Na2CO3*10H2O = Na2CO3 + 10 H2O\n"
    "36)  \n"
    "37) ' Complex salts \n"
    "38) [Ag(NH3)2]Cl + 2 HNO3 = AgCl + 2 NH4NO3\n"
    "39) [Cu(NH3)4]SO4 + 2 H2SO4 = CuSO4 + 2 (NH4)2SO4\n"
    "40)  \n"
    "41) ; Water written on the wrong side: it comes out on the right \n"
    "42) 3 Cu + 8 HNO3 = 4 H2O + 3 Cu(NO3)2 + 2 NO\n"
    "43)  \n"
    "44) ; No balance exists \n"
    "45) CO=CO2 : Эту реакцию нельзя уравнять\n"
    "46) ; Infinitely many balances (the help text's example) \n"
    "47) NO2+O3=N2O5+O2 : Реакцию можно уравнять бесконечным числом способов\n"
    "48) ; Mistakes the program names \n"
    "49) 2H2+O2=2H2O : Синтаксическая ошибка\n"
    "50) Fe+O2=Fe2O3+Cu : Элемент Cu не может быть уравнен\n";

TEST(ExampleFile, NumberedOutput) {
  Outcome run = run_program({"-pexamples/reactions.txt"}, "", KMOLE_SOURCE_DIR);
  EXPECT_EQ(run.out, in_program_charset(EXAMPLE_OUTPUT));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
}

}  // namespace
