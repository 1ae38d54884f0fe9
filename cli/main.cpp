// ringwerk-estimate: the estimate without the window, for makers who script.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "cli/cli.h"
#include "estimate/number_text.h"
#include "materials/materials.h"

namespace {

using namespace ringwerk;

constexpr const char* kUsage =
    "Usage: ringwerk-estimate [options]\n"
    "       ringwerk-estimate --batch [--separator C] < table.tsv\n"
    "\n"
    "Estimates rings, wire and weight of a mail shirt with two sleeves.\n"
    "Field texts are read as the window reads them, with the decimal separator\n"
    "of the user's locale unless --separator is given. Unset fields keep the\n"
    "window's starting texts.\n"
    "\n"
    "  --bu TEXT      chest circumference, cm            (80)\n"
    "  --au TEXT      sleeve circumference, cm           (20)\n"
    "  --bup TEXT     extra distance at the chest, cm    (10)\n"
    "  --aup TEXT     extra distance at the sleeve, cm   (2)\n"
    "  --tl TEXT      torso length, cm                   (80)\n"
    "  --tlp TEXT     extra torso length, cm             (0)\n"
    "  --al TEXT      sleeve length, cm                  (20)\n"
    "  --gamma TEXT   density of ring set 1, g/cm3       (7,92)\n"
    "  --di TEXT      inner diameter of ring set 1, mm   (10)\n"
    "  --dd TEXT      wire thickness of ring set 1, mm   (1,8)\n"
    "  --di2 TEXT     inner diameter of ring set 2, mm   (6)\n"
    "  --dd2 TEXT     wire thickness of ring set 2, mm   (1,2)\n"
    "  --weave W      4in1, 6in1, 8in1, saracen or italian (4in1)\n"
    "  --kings        King's variant\n"
    "  --dragonscale  Dragonscale: two ring sets\n"
    "  --material NAME   writes the material's density into the density field\n"
    "                    (\"Anderes...\" empties it); --gamma then overrides it\n"
    "  --material2 NAME  material of ring set 2 (Eisen)\n"
    "  --gamma2 TEXT     density of ring set 2, g/cm3; overrides --material2\n"
    "  --separator C     decimal separator for reading and writing numbers\n"
    "  --batch           read the header line\n"
    "                      BU AU BUp AUp TL TLp AL Gamma Di Dd Di2 Dd2 Weave Kings Dragonscale Gamma2\n"
    "                    (tab-separated), then one estimate per line; write for each\n"
    "                      ok<TAB>rings<TAB>length<TAB>weight<TAB>length box height\n"
    "                    or error<TAB>message\n"
    "  --help            this text\n"
    "\n"
    "Exit status: 0 done, 1 the estimate failed, 2 usage error.\n";

int UsageError(const std::string& what) {
  std::fprintf(stderr, "ringwerk-estimate: %s\nTry 'ringwerk-estimate --help'.\n", what.c_str());
  return cli::kExitUsage;
}

struct Options {
  TEstimateInput input;
  std::optional<std::string> gamma_text;
  std::optional<std::string> material;
  std::optional<std::string> material2;
  std::optional<std::string> gamma2_text;
  std::optional<std::string> separator;
  bool batch = false;
  bool help = false;
  bool estimate_options = false;  // any option that sets up a single estimate
};

struct TextOption {
  const char* name;
  std::string TEstimateInput::*field;
};

constexpr TextOption kTextOptions[] = {
    {"--bu", &TEstimateInput::txtBU},   {"--au", &TEstimateInput::txtAU},
    {"--bup", &TEstimateInput::txtBUp}, {"--aup", &TEstimateInput::txtAUp},
    {"--tl", &TEstimateInput::txtTL},   {"--tlp", &TEstimateInput::txtTLp},
    {"--al", &TEstimateInput::txtAL},   {"--di", &TEstimateInput::txtDi},
    {"--dd", &TEstimateInput::txtDd},   {"--di2", &TEstimateInput::txtDi2},
    {"--dd2", &TEstimateInput::txtDd2},
};

// Returns an error text, or nothing when the arguments were understood.
std::optional<std::string> ParseArguments(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::optional<std::string> inline_value;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inline_value = std::string(arg.substr(eq + 1));
      arg = arg.substr(0, eq);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inline_value) return inline_value;
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    auto flag = [&](bool& target) -> std::optional<std::string> {
      if (inline_value) return "option " + std::string(arg) + " takes no value";
      target = true;
      return std::nullopt;
    };

    std::optional<std::string> error;
    bool known = true;
    if (arg != "--batch" && arg != "--separator" && arg != "--help" && arg != "-h") o.estimate_options = true;
    if (arg == "--kings") {
      error = flag(o.input.Kings);
    } else if (arg == "--dragonscale") {
      error = flag(o.input.Dragonscale);
    } else if (arg == "--batch") {
      error = flag(o.batch);
    } else if (arg == "--help" || arg == "-h") {
      error = flag(o.help);
    } else {
      std::optional<std::string>* target = nullptr;
      std::string* field = nullptr;
      std::optional<std::string> weave;
      if (arg == "--gamma") target = &o.gamma_text;
      else if (arg == "--material") target = &o.material;
      else if (arg == "--material2") target = &o.material2;
      else if (arg == "--gamma2") target = &o.gamma2_text;
      else if (arg == "--separator") target = &o.separator;
      else if (arg == "--weave") target = &weave;
      for (const TextOption& t : kTextOptions)
        if (arg == t.name) field = &(o.input.*t.field);
      if (!target && !field) {
        known = false;
      } else if (const std::optional<std::string> v = value(); !v) {
        error = "option " + std::string(arg) + " needs a value";
      } else if (field) {
        *field = *v;
      } else {
        *target = *v;
      }
      if (weave) {
        const std::optional<TWeave> w = cli::ParseWeave(*weave);
        if (!w) error = "unknown weave '" + *weave + "' (expected 4in1, 6in1, 8in1, saracen or italian)";
        else o.input.Weave = *w;
      }
    }
    if (!known) return "unknown option '" + std::string(argv[i]) + "'";
    if (error) return error;
  }
  return std::nullopt;
}

bool IsMaterialName(std::string_view name) { return FindDensity(name).has_value(); }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const std::optional<std::string> error = ParseArguments(argc, argv, o)) return UsageError(*error);
  if (o.help) {
    std::fputs(kUsage, stdout);
    return cli::kExitOk;
  }

  char32_t separator = platform::UserDecimalSeparator();
  if (o.separator) {
    const std::optional<char32_t> s = cli::ParseSeparator(*o.separator);
    if (!s) return UsageError("the separator must be one character that is not a digit, sign, 'e' or blank, not '" +
                              *o.separator + "'");
    separator = *s;
  }

  if (o.batch) {
    if (o.estimate_options) return UsageError("--batch takes no options but --separator");
    return cli::RunBatch(stdin, stdout, stderr, separator);
  }

  if (o.material) {
    if (*o.material != kOtherMaterial && !IsMaterialName(*o.material))
      return UsageError("unknown material '" + *o.material + "'");
    o.input.txtGamma = DensityFieldText(*o.material, separator);
  }
  if (o.gamma_text) o.input.txtGamma = *o.gamma_text;
  if (o.material2) {
    const std::optional<Extended> density = FindDensity(*o.material2);
    if (!density) return UsageError("unknown material '" + *o.material2 + "'");
    o.input.Gamma2 = *density;
  }
  if (o.gamma2_text && !TryReadNumber(*o.gamma2_text, separator, o.input.Gamma2))
    return UsageError("--gamma2 '" + *o.gamma2_text + "' is not a number");

  TEstimateResult result;
  try {
    RunEstimate(o.input, result, separator);
  } catch (const EstimateError& e) {
    std::fprintf(stderr, "%s\n", platform::ErrorBoxText(e.what()).c_str());
    return cli::kExitEstimateFailed;
  }
  std::printf("Ringanzahl: %s\nDrahtlänge: %s m\nGewicht: %s kg\n", result.RingCountText.c_str(),
              result.LengthText.c_str(), result.WeightText.c_str());
  return cli::kExitOk;
}
