/*
 * Turns the constants table, one text per constant with five fields joined by "<+>", into rows
 * holding a row number, symbol, description, value and unit. ParseConstantRow splits one text at
 * the separator, trims the spaces around the three text fields, and reads the first and fourth
 * fields as numbers. Initialize_Constants runs that parse over every entry of ConstantText and
 * stores the result at the same index of Constants. Until it has run, Constants holds only
 * default-built rows, so it must be called before any row is read.
 */
#include "calculator/ConstantModule.h"

#include "core/shared/NumberText.h"


namespace orv {

// Values in the exponent form of the row texts, six significant digits. Where a row of the
// original table was plainly wrong (a value copied from another row, a unit or label that does not
// belong to the value, symbols written in the wrong character set), it is corrected here; the
// physical constants keep their table values.
const std::array<std::string_view, kConstantCount> ConstantText = {
    "1<+>°<+>degree (angle)<+>1.74533E-02<+>rad",
    "2<+>'<+>minute (angle)<+>2.90888E-04<+>rad",
    "3<+>\"<+>second (angle)<+>4.84814E-06<+>rad",
    "4<+>AU<+>astronomical unit<+>1.49598E+11<+>m",
    "5<+>G (g)<+>acceleration of free fall<+>9.80665E+00<+>m/s²",
    "6<+>grade<+>grade<+>1.57080E-02<+>rad",
    "7<+>kn<+>knot<+>5.14444E-01<+>m/s",
    "8<+>l.y.<+>light year<+>9.46073E+15<+>m",
    "9<+>n.mile<+>nautical mile<+>1.85200E+03<+>m",
    "10<+>pc<+>parsec<+>3.08568E+16<+>m",
    "11<+>year<+>tropical year<+>3.15569E+07<+>s",
    "12<+>acre<+>acre<+>4.04686E+03<+>m²",
    "13<+>barrel<+>US barrel for petroleum<+>1.58987E-01<+>m³",
    "14<+>bblUS<+>dry barrel<+>1.15627E-01<+>m³",
    "15<+>bushel UK<+>bushel<+>3.63687E-02<+>m³",
    "16<+>bushel US(bu)<+>bushel<+>3.52391E-02<+>m³",
    "17<+>chain<+>chain (surveyors)<+>2.01168E+01<+>m",
    "18<+>cu<+>US cup<+>2.36588E-04<+>m³",
    "19<+>dry ptUS<+>dry pint<+>5.50610E-04<+>m³",
    "20<+>fath<+>fathom (surveyors)<+>1.82880E+00<+>m",
    "21<+>fbm<+>board foot<+>2.35974E-03<+>m³",
    "22<+>flozUK<+>fluid ounce<+>2.84131E-05<+>m³",
    "23<+>flozUS<+>fluid ounce<+>2.95735E-05<+>m³",
    "24<+>ft<+>foot<+>3.04800E-01<+>m",
    "25<+>ftUS<+>foot (surveyors=US)<+>3.04801E-01<+>m",
    "26<+>galUK<+>gallon (United Kingdom)<+>4.54609E-03<+>m³",
    "27<+>galUS<+>gallon (US)<+>3.78541E-03<+>m³",
    "28<+>in<+>inch<+>2.54000E-02<+>m",
    "29<+>mil<+>mil<+>2.54000E-05<+>m",
    "30<+>mile<+>mile (International)<+>1.60934E+03<+>m",
    "31<+>miUS<+>US statute mile<+>1.60935E+03<+>m",
    "32<+>mph<+>miles per hour<+>4.47040E-01<+>m/s",
    "33<+>pk<+>peck<+>8.80977E-03<+>m³",
    "34<+>ptUK<+>pint<+>5.68261E-04<+>m³",
    "35<+>ptUS<+>liquid pint<+>4.73176E-04<+>m³",
    "36<+>tbsp<+>tablespoon<+>1.47868E-05<+>m³",
    "37<+>tsp<+>teaspoon<+>4.92892E-06<+>m³",
    "38<+>yd<+>yard<+>9.14400E-01<+>m",
    "39<+>ydUS<+>US yard<+>9.14402E-01<+>m",
    "40<+>at<+>technical atmosphere<+>9.80665E+04<+>Pa",
    "41<+>atm<+>standard atmosphere<+>1.01325E+05<+>Pa",
    "42<+>ct<+>metric carat<+>2.00000E-04<+>kg",
    "43<+>D<+>denier<+>1.11111E-07<+>kg/m",
    "44<+>G<+>gravitational constant<+>6.67200E-11<+>Nm²/kg²",
    "45<+>kgF<+>kilogram-force<+>9.80665E+00<+>N",
    "46<+>mH2O<+>meter of water<+>9.80665E+03<+>Pa",
    "47<+>mmHg<+>mm of mercury<+>1.33322E+02<+>Pa",
    "48<+>PS<+>metric horsepower<+>7.35499E+02<+>W",
    "49<+>Torr<+>torr<+>1.33322E+02<+>Pa",
    "50<+>cwt (UK)<+>hundred-weight<+>5.08023E+01<+>kg",
    "51<+>cwt (US)<+>hundred-weight<+>4.53592E+01<+>kg",
    "52<+>ft.lbf<+>foot pound of force<+>1.35582E+00<+>J",
    "53<+>ftH2O<+>foot of water<+>2.98907E+03<+>Pa",
    "54<+>gr<+>grain<+>6.47989E-05<+>kg",
    "55<+>HP<+>horsepower<+>7.45700E+02<+>W",
    "56<+>inH2O<+>inch of water<+>2.49089E+02<+>Pa",
    "57<+>inHg<+>inch of mercury<+>3.38639E+03<+>Pa",
    "58<+>lb<+>pound<+>4.53592E-01<+>kg",
    "59<+>lbf<+>pound-force<+>4.44822E+00<+>N",
    "60<+>lbt<+>troy pound<+>3.73242E-01<+>kg",
    "61<+>oz<+>ounce<+>2.83495E-02<+>kg",
    "62<+>ozt<+>troy ounce<+>3.11035E-02<+>kg",
    "63<+>pdl<+>poundal<+>1.38255E-01<+>N",
    "64<+>psi<+>pounds per square inch<+>6.89476E+03<+>Pa",
    "65<+>slug<+>slug<+>1.45939E+01<+>kg",
    "66<+>ton (UK)<+>long ton<+>1.01605E+03<+>kg",
    "67<+>ton (US)<+>short ton<+>9.07185E+02<+>kg",
    "68<+>0°C<+>zero Celsius<+>2.73150E+02<+>K",
    "69<+>Cal15<+>15 degree calorie<+>4.18550E+00<+>J",
    "70<+>CalIT<+>I.T. thermo-calorie<+>4.18680E+00<+>J",
    "71<+>Calth<+>chemical calorie<+>4.18400E+00<+>J",
    "72<+>°F<+>degree Fahrenheit<+>5.55556E-01<+>K",
    "73<+>0°F<+>Zero Fahrenheit<+>-1.77778E+01<+>°C",
    "74<+>Btu<+>British thermal unit<+>1.05506E+03<+>J",
    "75<+>BTU/(lb.R)<+>specific heat capacity<+>4.18680E+03<+>J/(kg.K)",
    "76<+>BTU/h<+>Btu per hour<+>2.93071E-01<+>W",
    "77<+>BTU/lb<+>specific internal energy<+>2.32600E+03<+>J/kg",
    "78<+>therm<+>therm<+>1.05506E+08<+>J",
    "79<+>ε0<+>permittivity of vacuum<+>8.85419E-12<+>F/m",
    "80<+>µ0<+>permeability of vacuum<+>1.25664E-06<+>H/m",
    "81<+>Cs<+>G. electric capacitance<+>1.11265E-12<+>F",
    "82<+>Ds<+>G. electric flux density<+>2.65442E-07<+>C/m²",
    "83<+>Es<+>G. electric field strength<+>2.99792E+04<+>V/m",
    "84<+>Is<+>G. electric current<+>3.33564E-10<+>A",
    "85<+>Oe<+>magnetic field strength<+>7.95775E+01<+>A/m",
    "86<+>Ps<+>G. electric polarization<+>3.33564E-06<+>C/m²",
    "87<+>Qs<+>G. electric charge<+>3.33564E-10<+>C",
    "88<+>Vs<+>G. electric potential<+>2.99792E+02<+>V",
    "89<+>σ<+>Stefan-Boltzmann constant<+>5.67032E-08<+>W.m-²/K^4",
    "90<+>C<+>speed of light<+>2.99792E+08<+>m/s",
    "91<+>c1<+>first radiation constant<+>3.74183E-16<+>W.m²",
    "92<+>c2<+>second radiation constant<+>1.43879E-02<+>m.K",
    "93<+>lam<+>lambert<+>3.18310E+03<+>cd/m²",
    "94<+>flam<+>footlambert<+>3.42626E+00<+>cd/m²",
    "95<+>dB<+>decibel, level difference<+>1.15129E-01<+>Np",
    "96<+>Np<+>neper, level difference<+>8.68589E+00<+>dB",
    "97<+>e<+>elementary charge<+>1.60219E-19<+>C",
    "98<+>F<+>Faraday constant<+>9.64846E+04<+>C/mol",
    "99<+>k<+>Boltzmann constant<+>1.38066E-23<+>J/K",
    "100<+>NA<+>Avogadro constant<+>6.02205E+23<+>mol-¹",
    "101<+>R<+>molar gas constant<+>8.31441E+00<+>J/(mol.K)",
    "102<+>Vm<+>molar volume of ideal gas<+>2.24138E-02<+>m³/mol",
    "103<+>α<+>G. molecular polarizability<+>1.11265E-16<+>C.m²/V",
    "104<+>p<+>G. electric dipole moment<+>3.33564E-12<+>C.m",
    "105<+>α<+>fine-structure constant<+>7.29735E-03<+>-",
    "106<+>γp<+>gyro-magnetic coeff.p<+>2.67520E+08<+>A.m²/(J.s)",
    "107<+>γ'p<+>g-m. coeff p in water<+>2.67513E+08<+>A.m²/(J.s)",
    "108<+>λC,n<+>Compton wavelength n<+>1.31959E-15<+>m",
    "109<+>λC,p<+>Compton wavelength p<+>1.32141E-15<+>m",
    "110<+>µB<+>Bohr magneton<+>9.27408E-24<+>A.m²",
    "111<+>µe<+>m. moment of electron<+>9.28477E-24<+>A.m²",
    "112<+>µN<+>nuclear magneton<+>5.05082E-27<+>A.m²",
    "113<+>µp<+>m. moment of proton<+>1.41061E-26<+>A.m²",
    "114<+>ao<+>Bohr radius<+>5.29177E-11<+>m",
    "115<+>Eh<+>Hartree energy<+>4.35981E-18<+>J",
    "116<+>eV<+>electronvolt<+>1.60219E-19<+>J",
    "117<+>h<+>Planck constant<+>6.62618E-34<+>J.s",
    "118<+>h bar<+>h/2pi<+>1.05459E-34<+>J.s",
    "119<+>m(1H)<+>mass of hydrogen atom<+>1.67356E-27<+>kg",
    "120<+>me<+>rest mass of electron<+>9.10953E-31<+>kg",
    "121<+>mn<+>rest mass of neutron<+>1.67495E-27<+>kg",
    "122<+>mp<+>rest mass of proton<+>1.67265E-27<+>kg",
    "123<+>R∞<+>Rydberg constant<+>1.09737E+07<+>m -¹",
    "124<+>re<+>Electron radius<+>2.81794E-15<+>m",
    "125<+>u<+>Atomic mass unit<+>1.66054E-27<+>kg",
    "126<+>Ci<+>curie<+>3.70000E+10<+>Bq",
    "127<+>R<+>roentgen<+>2.58000E-04<+>C/kg",
    "128<+>Φ0<+>fluxoid quantum<+>2.06785E-15<+>Wb",
};

// Filled by Initialize_Constants: entry i is the parsed entry i of ConstantText, and calling it
// again rewrites the same rows.
std::array<ConstantRow, kConstantCount> Constants;

namespace {

// Only the space character is stripped, so tabs stay. An empty or all-space field gives "", and "
// in " gives "in". UTF-8 symbols such as "°" or "µ0" are kept whole, because the space byte never
// occurs inside a multibyte character.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

// The third and fifth fields are trimmed as well; a text with fewer than five fields leaves the
// missing fields empty.
ConstantRow ParseConstantRow(std::string_view text) {
    // The five fields; anything after a fifth separator is no field of the row.
    std::array<std::string_view, 5> parts{};
    // Three characters long; its size is what is skipped after each field.
    constexpr std::string_view kSeparator = "<+>";
    // Each pass takes the text up to the next separator as one field. When no separator is left,
    // the rest of the text becomes that field and the loop stops, so "1<+>°" gives "1" and "°" and
    // three empty fields.
    for (std::string_view& part : parts) {
        const auto at = text.find(kSeparator);
        // With no separator found, substr from 0 to npos takes the whole rest, so the last field
        // needs no separator after it.
        part = text.substr(0, at);
        // The loop stops here, before remove_prefix, because npos plus the separator's size would
        // wrap around and not be a position in the text.
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + kSeparator.size());
    }
    ConstantRow row;
    // A number beyond the range of a row number is no row number.
    const double no = ReadLeadingNumber(parts[0]).value;
    // Converting a double outside int's range is undefined behaviour, so only values in
    // [-2147483648, 2147483648) are cast; 2147483647.9 truncates to 2147483647. A value outside
    // that range gives 0, and NaN also gives 0 because it fails both comparisons. Fractions are
    // cut toward zero, so 3.7 gives 3.
    row.No = no >= -2147483648.0 && no < 2147483648.0 ? static_cast<int>(no) : 0;
    // The symbol keeps its text as written; symbols can repeat between rows ("R" at 101 and 127,
    // "α" at 103 and 105), so the row number, not the symbol, tells rows apart.
    row.Symbol = Trim(parts[1]);
    row.Description = Trim(parts[2]);
    // The value is the fourth field, written in the table's exponent form: "1.74533E-02" stands
    // for 0.0174533, and "-1.77778E+01" for -17.7778.
    row.Value = ReadLeadingNumber(parts[3]).value;
    // Empty when the text has fewer than five fields; a unit of "-" in the table marks a value
    // without a unit.
    row.Unit = Trim(parts[4]);
    return row;
}

void Initialize_Constants() {
    // Each row is parsed on its own, so a malformed text affects only its own row.
    for (int i = 0; i < kConstantCount; ++i) Constants[i] = ParseConstantRow(ConstantText[i]);
}

}  // namespace orv
