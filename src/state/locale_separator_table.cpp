// SPDX-License-Identifier: MIT
// Written by tests/locale/locale_separator_table.cpp from the locale data of Qt 6.4.2;
// the test test_locale_separator compares it with Qt. Do not edit by hand.
#include "state/locale_separator_table.h"

namespace vordalix {

// Language codes that Qt reads as another language's code.
const LanguageAlias language_aliases[] = {
    {"aar", "aa"}, {"abk", "ab"}, {"ae", "C"},   {"afr", "af"}, {"aka", "ak"}, {"akk", "C"},  {"alb", "sq"},
    {"amh", "am"}, {"ara", "ar"}, {"arc", "C"},  {"arg", "an"}, {"arm", "hy"}, {"ase", "C"},  {"asm", "as"},
    {"av", "C"},   {"ava", "C"},  {"ave", "C"},  {"ay", "C"},   {"aym", "C"},  {"aze", "az"}, {"bak", "ba"},
    {"bam", "bm"}, {"ban", "C"},  {"baq", "eu"}, {"bax", "C"},  {"bbc", "C"},  {"bel", "be"}, {"ben", "bn"},
    {"bho", "C"},  {"bi", "C"},   {"bis", "C"},  {"bod", "bo"}, {"bos", "bs"}, {"bre", "br"}, {"bug", "C"},
    {"bul", "bg"}, {"bur", "my"}, {"cat", "ca"}, {"ces", "cs"}, {"ch", "C"},   {"cha", "C"},  {"che", "ce"},
    {"chi", "zh"}, {"chu", "cu"}, {"chv", "cv"}, {"cop", "C"},  {"cor", "kw"}, {"cos", "co"}, {"cr", "C"},
    {"cre", "C"},  {"cym", "cy"}, {"cze", "cs"}, {"dan", "da"}, {"deu", "de"}, {"div", "dv"}, {"dut", "nl"},
    {"dzo", "dz"}, {"egy", "C"},  {"ell", "el"}, {"eng", "en"}, {"epo", "eo"}, {"est", "et"}, {"eus", "eu"},
    {"ewe", "ee"}, {"fao", "fo"}, {"fas", "fa"}, {"fij", "C"},  {"fin", "fi"}, {"fj", "C"},   {"fra", "fr"},
    {"fre", "fr"}, {"fry", "fy"}, {"ful", "ff"}, {"geo", "ka"}, {"ger", "de"}, {"gla", "gd"}, {"gle", "ga"},
    {"glg", "gl"}, {"glv", "gv"}, {"got", "C"},  {"grc", "C"},  {"gre", "el"}, {"grn", "gn"}, {"guj", "gu"},
    {"hat", "C"},  {"hau", "ha"}, {"heb", "he"}, {"her", "C"},  {"hin", "hi"}, {"hmo", "C"},  {"ho", "C"},
    {"hrv", "hr"}, {"ht", "C"},   {"hun", "hu"}, {"hye", "hy"}, {"hz", "C"},   {"ibo", "ig"}, {"ice", "is"},
    {"ido", "io"}, {"ie", "C"},   {"iii", "ii"}, {"ik", "C"},   {"iku", "iu"}, {"ile", "C"},  {"in", "id"},
    {"ina", "ia"}, {"ind", "id"}, {"inh", "C"},  {"ipk", "C"},  {"isl", "is"}, {"ita", "it"}, {"iw", "he"},
    {"jav", "jv"}, {"ji", "yi"},  {"jpn", "ja"}, {"kal", "kl"}, {"kan", "kn"}, {"kas", "ks"}, {"kat", "ka"},
    {"kau", "C"},  {"kaz", "kk"}, {"kfo", "C"},  {"kg", "C"},   {"khm", "km"}, {"kik", "ki"}, {"kin", "rw"},
    {"kir", "ky"}, {"kj", "C"},   {"kom", "C"},  {"kon", "C"},  {"kor", "ko"}, {"kr", "C"},   {"kua", "C"},
    {"kur", "ku"}, {"kv", "C"},   {"lao", "lo"}, {"lat", "la"}, {"lav", "lv"}, {"lez", "C"},  {"li", "C"},
    {"lim", "C"},  {"lin", "ln"}, {"lit", "lt"}, {"ltz", "lb"}, {"lub", "lu"}, {"lug", "lg"}, {"lzh", "C"},
    {"mac", "mk"}, {"mah", "C"},  {"mal", "ml"}, {"man", "C"},  {"mao", "mi"}, {"mar", "mr"}, {"may", "ms"},
    {"men", "C"},  {"mh", "C"},   {"mkd", "mk"}, {"mlg", "mg"}, {"mlt", "mt"}, {"mo", "ro"},  {"mon", "mn"},
    {"mri", "mi"}, {"msa", "ms"}, {"mya", "my"}, {"na", "C"},   {"nau", "C"},  {"nav", "nv"}, {"nbl", "nr"},
    {"nde", "nd"}, {"ndo", "C"},  {"nep", "ne"}, {"new", "C"},  {"ng", "C"},   {"nld", "nl"}, {"nno", "nn"},
    {"no", "nb"},  {"nob", "nb"}, {"non", "C"},  {"nya", "ny"}, {"oci", "oc"}, {"oj", "C"},   {"oji", "C"},
    {"ori", "or"}, {"orm", "om"}, {"oss", "os"}, {"pal", "C"},  {"pan", "pa"}, {"pap", "C"},  {"pau", "C"},
    {"peo", "C"},  {"per", "fa"}, {"phn", "C"},  {"pi", "C"},   {"pli", "C"},  {"pol", "pl"}, {"por", "pt"},
    {"pus", "ps"}, {"que", "qu"}, {"roh", "rm"}, {"ron", "ro"}, {"rum", "ro"}, {"run", "rn"}, {"rus", "ru"},
    {"sag", "sg"}, {"san", "sa"}, {"saz", "C"},  {"sga", "C"},  {"sh", "sr"},  {"sin", "si"}, {"slk", "sk"},
    {"slo", "sk"}, {"slv", "sl"}, {"sm", "C"},   {"sme", "se"}, {"smo", "C"},  {"sna", "sn"}, {"snd", "sd"},
    {"som", "so"}, {"sot", "st"}, {"spa", "es"}, {"sqi", "sq"}, {"srd", "sc"}, {"srp", "sr"}, {"ssw", "ss"},
    {"sun", "su"}, {"swa", "sw"}, {"swe", "sv"}, {"tah", "C"},  {"tam", "ta"}, {"tat", "tt"}, {"tel", "te"},
    {"tgk", "tg"}, {"tha", "th"}, {"tib", "bo"}, {"tir", "ti"}, {"tkl", "C"},  {"tl", "fil"}, {"ton", "to"},
    {"tsn", "tn"}, {"tso", "ts"}, {"tuk", "tk"}, {"tur", "tr"}, {"tvl", "C"},  {"ty", "C"},   {"uga", "C"},
    {"uig", "ug"}, {"ukr", "uk"}, {"urd", "ur"}, {"uzb", "uz"}, {"ven", "ve"}, {"vie", "vi"}, {"vol", "vo"},
    {"wel", "cy"}, {"wln", "wa"}, {"wol", "wo"}, {"xho", "xh"}, {"yid", "yi"}, {"yor", "yo"}, {"za", "C"},
    {"zha", "C"},  {"zho", "zh"}, {"zul", "zu"},
};

const std::size_t language_aliases_size = 262;

// Sorted by name. A name missing here has the separator of its shorter name, and a
// language missing here has a point.
const LocaleSeparator locale_separator_table[] = {
    {"af", ','},         {"agq", ','},        {"ar_Arab_DZ", ','}, {"ar_Arab_LY", ','},  {"ar_Arab_MA", ','},
    {"ar_Arab_TN", ','}, {"ar_DZ", ','},      {"ar_LY", ','},      {"ar_MA", ','},       {"ar_TN", ','},
    {"ast", ','},        {"az", ','},         {"az_Arab", '.'},    {"az_IR", '.'},       {"bas", ','},
    {"be", ','},         {"bg", ','},         {"br", ','},         {"bs", ','},          {"ca", ','},
    {"cs", ','},         {"da", ','},         {"de", ','},         {"de_CH", '.'},       {"de_LI", '.'},
    {"de_Latn_CH", '.'}, {"de_Latn_LI", '.'}, {"dsb", ','},        {"dua", ','},         {"dyo", ','},
    {"el", ','},         {"en_AT", ','},      {"en_BE", ','},      {"en_DE", ','},       {"en_DK", ','},
    {"en_FI", ','},      {"en_Latn_AT", ','}, {"en_Latn_BE", ','}, {"en_Latn_DE", ','},  {"en_Latn_DK", ','},
    {"en_Latn_FI", ','}, {"en_Latn_NL", ','}, {"en_Latn_SE", ','}, {"en_Latn_SI", ','},  {"en_Latn_ZA", ','},
    {"en_NL", ','},      {"en_SE", ','},      {"en_SI", ','},      {"en_ZA", ','},       {"eo", ','},
    {"es", ','},         {"es_419", '.'},     {"es_BR", '.'},      {"es_BZ", '.'},       {"es_CU", '.'},
    {"es_DO", '.'},      {"es_GT", '.'},      {"es_HN", '.'},      {"es_Latn_419", '.'}, {"es_Latn_BR", '.'},
    {"es_Latn_BZ", '.'}, {"es_Latn_CU", '.'}, {"es_Latn_DO", '.'}, {"es_Latn_GT", '.'},  {"es_Latn_HN", '.'},
    {"es_Latn_MX", '.'}, {"es_Latn_NI", '.'}, {"es_Latn_PA", '.'}, {"es_Latn_PE", '.'},  {"es_Latn_PR", '.'},
    {"es_Latn_SV", '.'}, {"es_Latn_US", '.'}, {"es_MX", '.'},      {"es_NI", '.'},       {"es_PA", '.'},
    {"es_PE", '.'},      {"es_PR", '.'},      {"es_SV", '.'},      {"es_US", '.'},       {"et", ','},
    {"eu", ','},         {"ewo", ','},        {"ff", ','},         {"ff_Adlm", '.'},     {"fi", ','},
    {"fo", ','},         {"fr", ','},         {"fur", ','},        {"fy", ','},          {"gl", ','},
    {"hr", ','},         {"hsb", ','},        {"hu", ','},         {"hy", ','},          {"ia", ','},
    {"id", ','},         {"is", ','},         {"it", ','},         {"it_CH", '.'},       {"it_Latn_CH", '.'},
    {"jgo", ','},        {"jv", ','},         {"ka", ','},         {"kab", ','},         {"kea", ','},
    {"kgp", ','},        {"kk", ','},         {"kkj", ','},        {"kl", ','},          {"km", ','},
    {"ksf", ','},        {"ksh", ','},        {"ku", ','},         {"ky", ','},          {"lb", ','},
    {"ln", ','},         {"lo", ','},         {"lt", ','},         {"lu", ','},          {"lv", ','},
    {"mgh", ','},        {"mk", ','},         {"ms_BN", ','},      {"ms_ID", ','},       {"ms_Latn_BN", ','},
    {"ms_Latn_ID", ','}, {"mua", ','},        {"nb", ','},         {"nds", ','},         {"nl", ','},
    {"nmg", ','},        {"nn", ','},         {"nnh", ','},        {"os", ','},          {"pl", ','},
    {"pt", ','},         {"qu_BO", ','},      {"qu_Latn_BO", ','}, {"rn", ','},          {"ro", ','},
    {"ru", ','},         {"rw", ','},         {"sah", ','},        {"sc", ','},          {"se", ','},
    {"seh", ','},        {"sg", ','},         {"shi", ','},        {"sk", ','},          {"sl", ','},
    {"smn", ','},        {"sq", ','},         {"sr", ','},         {"su", ','},          {"sv", ','},
    {"sw_CD", ','},      {"sw_Latn_CD", ','}, {"tg", ','},         {"tk", ','},          {"tr", ','},
    {"tt", ','},         {"tzm", ','},        {"uk", ','},         {"uz", ','},          {"uz_AF", '.'},
    {"uz_Arab", '.'},    {"vi", ','},         {"wae", ','},        {"wo", ','},          {"yav", ','},
    {"yrl", ','},        {"zgh", ','},
};

const std::size_t locale_separator_table_size = 172;

}  // namespace vordalix
