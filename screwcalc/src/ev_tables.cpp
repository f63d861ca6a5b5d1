// Volumetric-efficiency tables and model factors (module modScrewPerformance).
//
// The efficiency texts are product data of the compressor range. How the texts not given
// with the range were derived is told in data/README.md ("Screw volumetric-efficiency
// tables and coefficient records").

#include "screwcalc/src/ev_tables.h"

#include <array>
#include <utility>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "screwcalc/src/model_code.h"

namespace verko::screwcalc {

namespace checked = rt::checked;

namespace {

constexpr std::array<std::string_view, kVolEffTableKeyCount> kKeys = {
    "125S L", "125S M", "125S H", "125L L", "125L M", "125L H", "160S L", "160S M", "160S H",
    "160M L", "160M M", "160M H", "160L L", "160L M", "160L H", "200S L", "200S M", "200S H",
    "200M L", "200M M", "200M H", "200L L", "200L M", "200L H", "250S L", "250S M", "250S H",
    "250M L", "250M M", "250M H", "250L L", "250L M", "250L H", "320S L", "320S M", "320S H",
    "320M L", "320M M", "320M H", "320L L", "320L M", "320L H", "320LLL", "320LLM", "320LLH",
    "400S L", "400S M", "400S H", "400M L", "400M M", "400M H", "400L L", "400L M", "400L H"};

using TextPairs = std::array<std::pair<std::string_view, std::string_view>, kVolEffTableKeyCount>;

// Texts in key order. Columns: a 1-6, b 8-14, c 16-22; characters after column 22 are not
// read. Frames 320 and 400 repeat the texts of "250L" with the same port letter.
// clang-format off
// R134a with ester oil: {2950 rpm, 3550 rpm}
constexpr TextPairs kR134aEsterTexts = {{
    {"0.862  0.00769 0.00093", "0.867  0.00769 0.00083"},  // 125S L
    {"0.843  0.00535 0.00082", "0.848  0.00535 0.00072"},  // 125S M
    {"0.825  0.0030  0.00070", "0.830  0.0030  0.00060"},  // 125S H
    {"0.872  0.00734 0.00093", "0.877  0.00734 0.00093"},  // 125L L
    {"0.853  0.00497 0.00082", "0.858  0.00497 0.00072"},  // 125L M
    {"0.835  0.00259 0.00070", "0.840  0.00259 0.00060"},  // 125L H
    {"0.880  0.00705 0.00093", "0.885  0.00705 0.00083"},  // 160S L
    {"0.862  0.00465 0.00082", "0.867  0.00465 0.00072"},  // 160S M
    {"0.843  0.00225 0.00070", "0.848  0.00225 0.00060"},  // 160S H
    {"0.885  0.00686 0.00093", "0.890  0.00686 0.00083"},  // 160M L
    {"0.867  0.00444 0.00082", "0.872  0.00444 0.00072"},  // 160M M
    {"0.848  0.00202 0.00070", "0.853  0.00202 0.00060"},  // 160M H
    {"0.890  0.0067  0.00093", "0.895  0.0067  0.00083"},  // 160L L
    {"0.871  0.00427 0.00082", "0.876  0.00427 0.00072"},  // 160L M
    {"0.853  0.00184 0.00070", "0.858  0.00184 0.00060"},  // 160L H
    {"0.896  0.00648 0.00093", "0.901  0.00648 0.00083"},  // 200S L
    {"0.878  0.00403 0.00082", "0.883  0.00403 0.00072"},  // 200S M
    {"0.859  0.00158 0.00070", "0.864  0.00158 0.00060"},  // 200S H
    {"0.902  0.00628 0.00093", "0.907  0.00628 0.00083"},  // 200M L
    {"0.883  0.00381 0.00082", "0.888  0.00381 0.00072"},  // 200M M
    {"0.865  0.00134 0.00070", "0.870  0.00134 0.00060"},  // 200M H
    {"0.906  0.00613 0.00093", "0.911  0.00613 0.00083"},  // 200L L
    {"0.887  0.00365 0.00082", "0.892  0.00365 0.00072"},  // 200L M
    {"0.869  0.00117 0.00070", "0.874  0.00117 0.00060"},  // 200L H
    {"0.912  0.0059  0.00093", "0.917  0.0059  0.00083"},  // 250S L
    {"0.894  0.0034  0.00082", "0.899  0.0034  0.00072"},  // 250S M
    {"0.875  0.0009  0.00070", "0.880  0.0009  0.00060"},  // 250S H
    {"0.918  0.00571 0.00093", "0.923  0.00571 0.00083"},  // 250M L
    {"0.899  0.00319 0.00082", "0.904  0.00319 0.00072"},  // 250M M
    {"0.881  0.00068 0.00070", "0.886  0.00068 0.00060"},  // 250M H
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 250L L
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 250L M
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 250L H
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 320S L
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 320S M
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 320S H
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 320M L
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 320M M
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 320M H
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 320L L
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 320L M
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 320L H
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 320LLL
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 320LLM
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 320LLH
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 400S L
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 400S M
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 400S H
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 400M L
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 400M M
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 400M H
    {"0.922  0.00556 0.00093", "0.927  0.00556 0.00083"},  // 400L L
    {"0.904  0.00303 0.00082", "0.909  0.00303 0.00072"},  // 400L M
    {"0.885  0.0005  0.00070", "0.890  0.0005  0.00060"},  // 400L H
}};

// R134a with mineral oil: {2950 rpm, 3550 rpm}
constexpr TextPairs kR134aMineralTexts = {{
    {"0.853  0.01266 0.00004", "0.858  0.01266 0.00004"},  // 125S L
    {"0.834  0.00993 0.00004", "0.839  0.00993 0.00004"},  // 125S M
    {"0.815  0.0072  0.00003", "0.820  0.0072  0.00003"},  // 125S H
    {"0.862  0.01209 0.00004", "0.867  0.01209 0.00004"},  // 125L L
    {"0.843  0.00938 0.00004", "0.848  0.00938 0.00004"},  // 125L M
    {"0.825  0.00668 0.00003", "0.830  0.00668 0.00003"},  // 125L H
    {"0.869  0.01161 0.00004", "0.874  0.01161 0.00004"},  // 160S L
    {"0.851  0.00892 0.00004", "0.856  0.00892 0.00004"},  // 160S M
    {"0.833  0.00624 0.00003", "0.838  0.00624 0.00003"},  // 160S H
    {"0.874  0.01129 0.00004", "0.879  0.01129 0.00004"},  // 160M L
    {"0.856  0.00862 0.00004", "0.861  0.00862 0.00004"},  // 160M M
    {"0.838  0.00595 0.00003", "0.843  0.00595 0.00003"},  // 160M H
    {"0.878  0.01104 0.00004", "0.883  0.01104 0.00004"},  // 160L L
    {"0.860  0.00838 0.00004", "0.865  0.00838 0.00004"},  // 160L M
    {"0.843  0.00572 0.00003", "0.848  0.00572 0.00003"},  // 160L H
    {"0.883  0.01066 0.00004", "0.888  0.01066 0.00004"},  // 200S L
    {"0.866  0.00802 0.00004", "0.871  0.00802 0.00004"},  // 200S M
    {"0.849  0.00538 0.00003", "0.854  0.00538 0.00003"},  // 200S H
    {"0.888  0.01034 0.00004", "0.893  0.01034 0.00004"},  // 200M L
    {"0.872  0.00771 0.00004", "0.877  0.00771 0.00004"},  // 200M M
    {"0.855  0.00508 0.00003", "0.860  0.00508 0.00003"},  // 200M H
    {"0.892  0.0101  0.00004", "0.897  0.0101  0.00004"},  // 200L L
    {"0.875  0.00748 0.00004", "0.880  0.00748 0.00004"},  // 200L M
    {"0.859  0.00486 0.00003", "0.864  0.00486 0.00003"},  // 200L H
    {"0.898  0.00972 0.00004", "0.903  0.00972 0.00004"},  // 250S L
    {"0.881  0.00712 0.00004", "0.886  0.00712 0.00004"},  // 250S M
    {"0.865  0.00452 0.00003", "0.870  0.00452 0.00003"},  // 250S H
    {"0.902  0.0094  0.00004", "0.907  0.0094  0.00004"},  // 250M L
    {"0.887  0.00681 0.00004", "0.892  0.00681 0.00004"},  // 250M M
    {"0.871  0.00423 0.00003", "0.876  0.00423 0.00003"},  // 250M H
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 250L L
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 250L M
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 250L H
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 320S L
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 320S M
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 320S H
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 320M L
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 320M M
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 320M H
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 320L L
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 320L M
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 320L H
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 320LLL
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 320LLM
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 320LLH
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 400S L
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 400S M
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 400S H
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 400M L
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 400M M
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 400M H
    {"0.913  0.00916 0.00004", "0.908  0.00916 0.00004"},  // 400L L
    {"0.894  0.00658 0.00004", "0.899  0.00658 0.00004"},  // 400L M
    {"0.875  0.0040  0.00003", "0.880  0.0040  0.00003"},  // 400L H
}};

// R22: {2950 rpm, 3550 rpm}
constexpr TextPairs kR22Texts = {{
    {"0.875  0.0081  0.00065", "0.885  0.0081  0.00065"},  // 125S L
    {"0.861  0.00575 0.00058", "0.871  0.00575 0.00058"},  // 125S M
    {"0.8475 0.0034  0.00052", "0.8575 0.0034  0.00052"},  // 125S H
    {"0.899  0.00757 0.00065", "0.909  0.00757 0.00065"},  // 125L L
    {"0.884  0.00515 0.00058", "0.894  0.00515 0.00058"},  // 125L M
    {"0.869  0.00274 0.00052", "0.879  0.00274 0.00052"},  // 125L H
    {"0.886  0.00685 0.00065", "0.896  0.00685 0.00065"},  // 160S L
    {"0.871  0.00446 0.00058", "0.881  0.00446 0.00058"},  // 160S M
    {"0.855  0.00208 0.00052", "0.865  0.00208 0.00052"},  // 160S H
    {"0.898  0.00654 0.00065", "0.908  0.00654 0.00065"},  // 160M L
    {"0.882  0.00412 0.00058", "0.892  0.00412 0.00058"},  // 160M M
    {"0.866  0.0017  0.00052", "0.876  0.0017  0.00052"},  // 160M H
    {"0.910  0.00629 0.00065", "0.920  0.00629 0.00065"},  // 160L L
    {"0.893  0.00384 0.00058", "0.903  0.00384 0.00058"},  // 160L M
    {"0.876  0.00139 0.00052", "0.886  0.00139 0.00052"},  // 160L H
    {"0.923  0.0059  0.00065", "0.933  0.0059  0.00065"},  // 200S L
    {"0.906  0.00341 0.00058", "0.916  0.00341 0.00058"},  // 200S M
    {"0.888  0.00092 0.00052", "0.898  0.00092 0.00052"},  // 200S H
    {"0.927  0.0055  0.00065", "0.937  0.0055  0.00065"},  // 200M L
    {"0.909  0.0030  0.00058", "0.919  0.0030  0.00058"},  // 200M M
    {"0.890  0.0005  0.00052", "0.900  0.0005  0.00052"},  // 200M H
    {"0.930  0.0052  0.00065", "0.940  0.0052  0.00065"},  // 200L L
    {"0.911  0.00269 0.00058", "0.921  0.00269 0.00058"},  // 200L M
    {"0.892  0.00019 0.00052", "0.902  0.00019 0.00052"},  // 200L H
    {"0.934  0.00474 0.00065", "0.944  0.00474 0.00065"},  // 250S L
    {"0.914  0.00222 0.00058", "0.924  0.00222 0.00058"},  // 250S M
    {"0.895  -.0003  0.00052", "0.905  -.0003  0.00052"},  // 250S H
    {"0.9375 0.00435 0.00065", "0.9475 0.00435 0.00065"},  // 250M L
    {"0.918  0.00188 0.00058", "0.928  0.00188 0.00058"},  // 250M M
    {"0.898  -.00058 0.00052", "0.908  -.00058 0.00052"},  // 250M H
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 250L L
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058"},  // 250L M
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 250L H
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 320S L
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058 "},  // 320S M
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 320S H
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 320M L
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058"},  // 320M M
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 320M H
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 320L L
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058"},  // 320L M
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 320L H
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 320LLL
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058"},  // 320LLM
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 320LLH
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 400S L
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058 "},  // 400S M
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 400S H
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 400M L
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058"},  // 400M M
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 400M H
    {"0.940  0.0041  0.00065", "0.950  0.0041  0.00065"},  // 400L L
    {"0.920  0.00165 0.00058", "0.930  0.00165 0.00058"},  // 400L M
    {"0.900  -.0008  0.00052", "0.910  -.0008  0.00052"},  // 400L H
}};

// ammonia (and natural gas): {2950 rpm, 3550 rpm}
constexpr TextPairs kAmmoniaTexts = {{
    {"0.860  0.0049  0.00068", "0.870  0.0049  0.00068"},  // 125S L
    {"0.846  0.0040  0.00051", "0.856  0.0040  0.00051"},  // 125S M
    {"0.833  0.0031  0.00034", "0.843  0.0031  0.00034"},  // 125S H
    {"0.883  0.00449 0.00068", "0.893  0.00449 0.00068"},  // 125L L
    {"0.868  0.00357 0.00051", "0.878  0.00357 0.00051"},  // 125L M
    {"0.854  0.00265 0.00034", "0.864  0.00265 0.00034"},  // 125L H
    {"0.871  0.00398 0.00068", "0.881  0.00398 0.00068"},  // 160S L
    {"0.856  0.00308 0.00051", "0.866  0.00308 0.00051"},  // 160S M
    {"0.841  0.00217 0.00034", "0.851  0.00217 0.00034"},  // 160S H
    {"0.883  0.00374 0.00068", "0.893  0.00374 0.00068"},  // 160M L
    {"0.867  0.00283 0.00051", "0.877  0.00283 0.00051"},  // 160M M
    {"0.851  0.00191 0.00034", "0.861  0.00191 0.00034"},  // 160M H
    {"0.895  0.00355 0.00068", "0.905  0.00355 0.00068"},  // 160L L
    {"0.878  0.00263 0.00051", "0.888  0.00263 0.00051"},  // 160L M
    {"0.862  0.0017  0.00034", "0.872  0.0017  0.00034"},  // 160L H
    {"0.908  0.00326 0.00068", "0.918  0.00326 0.00068"},  // 200S L
    {"0.891  0.00231 0.00051", "0.901  0.00231 0.00051"},  // 200S M
    {"0.873  0.00137 0.00034", "0.883  0.00137 0.00034"},  // 200S H
    {"0.912  0.00296 0.00068", "0.922  0.00296 0.00068"},  // 200M L
    {"0.894  0.00202 0.00051", "0.904  0.00202 0.00051"},  // 200M M
    {"0.876  0.00108 0.00034", "0.886  0.00108 0.00034"},  // 200M H
    {"0.914  0.00275 0.00068", "0.924  0.00275 0.00068"},  // 200L L
    {"0.896  0.0018  0.00051", "0.906  0.0018  0.00051"},  // 200L M
    {"0.878  0.00086 0.00034", "0.888  0.00086 0.00034"},  // 200L H
    {"0.919  0.00241 0.00068", "0.929  0.00241 0.00068"},  // 250S L
    {"0.900  0.00146 0.00051", "0.910  0.00146 0.00051"},  // 250S M
    {"0.881  0.00052 0.00034", "0.891  0.00052 0.00034"},  // 250S H
    {"0.922  0.00212 0.00068", "0.932  0.00212 0.00068"},  // 250M L
    {"0.903  0.00117 0.00051", "0.913  0.00117 0.00051"},  // 250M M
    {"0.883  0.00023 0.00034", "0.893  0.00023 0.00034"},  // 250M H
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 250L L
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 250L M
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 250L H
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 320S L
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 320S M
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 320S H
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 320M L
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 320M M
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 320M H
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 320L L
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 320L M
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 320L H
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 320LLL
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 320LLM
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 320LLH
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 400S L
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 400S M
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 400S H
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 400M L
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 400M M
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 400M H
    {"0.925  0.0019  0.00068", "0.935  0.0019  0.00068"},  // 400L L
    {"0.905  0.00095 0.00051", "0.915  0.00095 0.00051"},  // 400L M
    {"0.885  0.0000  0.00034", "0.895  0.0000  0.00034"},  // 400L H
}};
// clang-format on

constexpr std::string_view kBlankText = "                      ";

// Position of a key in kKeys, or -1: found from its pieces, then compared whole.
int KeyIndex(std::string_view key) {
    if (key.size() != 6) return -1;
    const std::string_view frame = key.substr(0, 3), length = key.substr(3, 2);
    int base = -1;
    if (frame == "125") base = 0;
    if (frame == "160") base = 6;
    if (frame == "200") base = 15;
    if (frame == "250") base = 24;
    if (frame == "320") base = 33;
    if (frame == "400") base = 45;
    int row = -1;
    if (length == "S ") row = 0;
    if (length == "M ") row = 1;
    if (length == "L ") row = frame == "125" ? 1 : 2;
    if (length == "LL") row = 3;
    const int port = key[5] == 'L' ? 0 : key[5] == 'M' ? 1 : key[5] == 'H' ? 2 : -1;
    if (base < 0 || row < 0 || port < 0) return -1;
    const int i = base + 3 * row + port;
    if (i >= kVolEffTableKeyCount || kKeys[static_cast<std::size_t>(i)] != key) return -1;
    return i;
}

std::string_view TextOf(const TextPairs& texts, bool at3550, int index) {
    if (index < 0) return kBlankText;
    const auto& row = texts[static_cast<std::size_t>(index)];
    return at3550 ? row.second : row.first;
}
std::string_view TextOf(const TextPairs& texts, bool at3550, std::string_view key) {
    return TextOf(texts, at3550, KeyIndex(key));
}

// A number in its slice of the text: blanks ignored, a blank slice reads 0.
double Slice(std::string_view text, std::size_t first, std::size_t width) {
    if (first >= text.size()) return 0;
    return rt::Val(text.substr(first, width));
}

struct Abc {
    double a = 0, b = 0, c = 0;
};

Abc Read(std::string_view text) {
    return {Slice(text, 0, 6), Slice(text, 7, 7), Slice(text, 15, 7)};
}

enum class Gas { R134aEster, R134aMineral, R22, Ammonia, NaturalGas };

// The texts read once: every call of a table reads the same constant columns.
using ReadTable = std::array<std::array<Abc, 2>, kVolEffTableKeyCount>;
ReadTable ReadAll(const TextPairs& texts) {
    ReadTable t{};
    for (int i = 0; i < kVolEffTableKeyCount; ++i) {
        t[static_cast<std::size_t>(i)][0] = Read(TextOf(texts, false, i));
        t[static_cast<std::size_t>(i)][1] = Read(TextOf(texts, true, i));
    }
    return t;
}
const Abc& NumbersOf(Gas gas, bool at3550, int index) {
    static const std::array<ReadTable, 4> tables = {ReadAll(kR134aEsterTexts), ReadAll(kR134aMineralTexts),
                                                    ReadAll(kR22Texts), ReadAll(kAmmoniaTexts)};
    static const Abc blank{};
    if (index < 0) return blank;
    const std::size_t t = gas == Gas::R134aEster ? 0 : gas == Gas::R134aMineral ? 1 : gas == Gas::R22 ? 2 : 3;
    return tables[t][static_cast<std::size_t>(index)][at3550 ? 1 : 0];
}

// The curve of one text; a negative value is cut to 0. Ps must be positive: the curve has no
// meaning at a suction pressure of 0 or below, and the call fails there.
double Curve(const Abc& k, double Pd, double Ps, double cScale) {
    if (!(Ps > 0)) checked::Fault(rt::FaultKind::InvalidArgument, "suction pressure outside the curve");
    const double ev =
        checked::Finite(k.a - checked::Div(checked::Finite((k.b + k.c * Pd * cScale) * Pd), Ps));
    return ev < 0 ? 0 : ev;
}

// The model factors by key position: first, second, and the R134a power factor.
struct Factors {
    double first = 0, second = 0, r134a = 0;
};
Factors FactorsOfKey(std::string_view key) {
    const std::string_view size = key.substr(0, 5);
    const std::string_view frame = size.substr(0, 3);
    Factors f;
    if (size == "125S " || size == "160S ") {
        f = {1.03, 1.04, 1.0};
    } else if (size == "125L " || size == "160L ") {
        f = {1.01, 1.01, 1.0};
    } else if (size == "160M ") {
        f = {1.02, 1.02, 1.0};
    } else if (size == "200S ") {
        f = {1.0, 1.03, 1.0};
    } else if (frame == "200") {
        f = {1.0, 1.01, 1.0};
    } else if (frame == "250" || size == "320S " || size == "320M " || size == "320L ") {
        f = {1.0, 1.0, 1.0};
    } else {  // "320LL" and frame 400
        f = {1.0, 1.05, 1.1};
    }
    return f;
}
const Factors& FactorsAt(int index) {
    static const std::array<Factors, kVolEffTableKeyCount> factors = [] {
        std::array<Factors, kVolEffTableKeyCount> f{};
        for (int i = 0; i < kVolEffTableKeyCount; ++i)
            f[static_cast<std::size_t>(i)] = FactorsOfKey(kKeys[static_cast<std::size_t>(i)]);
        return f;
    }();
    static const Factors none{};
    return index < 0 ? none : factors[static_cast<std::size_t>(index)];
}

// The factor key: ports "J" and "K" read as "L".
int FactorIndex(std::string key) {
    if (key[5] == 'J' || key[5] == 'K') key[5] = 'L';
    return KeyIndex(key);
}

// Steps 1-5 of a table evaluation.
double EvaluateTable(Gas gas, bool at3550, const std::string& model, double Pd, double Ps) {
    std::string key = VolEffTableKey(model);
    double scale = 1;
    if (gas == Gas::NaturalGas && (key[5] == 'J' || key[5] == 'K')) {
        key[5] = 'L';
        scale = 1.9;
    }
    const double ev = Curve(NumbersOf(gas, at3550, KeyIndex(key)), Pd, Ps, scale);
    if (gas == Gas::R134aEster || gas == Gas::R134aMineral) return ev;
    return ev * FactorsAt(FactorIndex(VolEffTableKey(model))).first;
}

}  // namespace

std::string VolEffTableKey(std::string_view model) {
    std::string key = "123456";
    // Each piece overwrites only as many characters as the model code has for it.
    const auto put = [&](std::size_t at, std::size_t from, std::size_t length) {
        if (from >= model.size()) return;
        const std::string_view piece = model.substr(from, length);
        key.replace(at, piece.size(), piece);
    };
    put(0, 0, 3);
    put(3, 3, 2);
    put(5, 9, 1);
    return key;
}

double VolEffR134aEster2950(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::R134aEster, false, model, Pd, Ps);
}
double VolEffR134aEster3550(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::R134aEster, true, model, Pd, Ps);
}
double VolEffR134aMineral2950(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::R134aMineral, false, model, Pd, Ps);
}
double VolEffR134aMineral3550(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::R134aMineral, true, model, Pd, Ps);
}
double VolEffR22At2950(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::R22, false, model, Pd, Ps);
}
double VolEffR22At3550(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::R22, true, model, Pd, Ps);
}
double VolEffAmmoniaAt2950(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::Ammonia, false, model, Pd, Ps);
}
double VolEffAmmoniaAt3550(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::Ammonia, true, model, Pd, Ps);
}
double VolEffNaturalGas2950(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::NaturalGas, false, model, Pd, Ps);
}
double VolEffNaturalGas3550(const std::string& model, double Pd, double Ps) {
    return EvaluateTable(Gas::NaturalGas, true, model, Pd, Ps);
}

std::string_view VolEffText(VolEffTable table, std::string_view key) {
    switch (table) {
        case VolEffTable::R134aEster2950:
            return TextOf(kR134aEsterTexts, false, key);
        case VolEffTable::R134aEster3550:
            return TextOf(kR134aEsterTexts, true, key);
        case VolEffTable::R134aMineral2950:
            return TextOf(kR134aMineralTexts, false, key);
        case VolEffTable::R134aMineral3550:
            return TextOf(kR134aMineralTexts, true, key);
        case VolEffTable::R22At2950:
            return TextOf(kR22Texts, false, key);
        case VolEffTable::R22At3550:
            return TextOf(kR22Texts, true, key);
        case VolEffTable::AmmoniaAt2950:
        case VolEffTable::NaturalGas2950:
            return TextOf(kAmmoniaTexts, false, key);
        case VolEffTable::AmmoniaAt3550:
        case VolEffTable::NaturalGas3550:
            return TextOf(kAmmoniaTexts, true, key);
    }
    return kBlankText;
}

std::string_view VolEffTableKeyAt(int index) {
    if (index < 0 || index >= kVolEffTableKeyCount) return {};
    return kKeys[static_cast<std::size_t>(index)];
}

void ModelFactorTable(const std::string& model, double& first, double& second) {
    const Factors& f = FactorsAt(FactorIndex(VolEffTableKey(model)));
    first = f.first;
    second = f.second;
}

void ModelFactorR134a(const std::string& model, double& factor) {
    factor = FactorsAt(FactorIndex(VolEffTableKey(model))).r134a;
}

double SelectVolEffTable(const std::string& model, const std::string& gas, const std::string& oilKind,
                         double speed, double Pd, double Ps) {
    const bool at2950 = speed == 2950;
    const bool at3550 = speed == 3550;
    double value = 0;
    if (at2950 || at3550) {
        if (gas == "R22") {
            value = EvaluateTable(Gas::R22, at3550, model, Pd, Ps);
        } else if (gas == "AMMONIA") {
            value = EvaluateTable(Gas::Ammonia, at3550, model, Pd, Ps);
        } else if (gas == "R134a") {
            if (oilKind == "MO" || oilKind == "mo")
                value = EvaluateTable(Gas::R134aMineral, at3550, model, Pd, Ps);
            if (oilKind == "EO" || oilKind == "eo")
                value = EvaluateTable(Gas::R134aEster, at3550, model, Pd, Ps);
        } else if (gas == "NATURAL GAS") {
            value = EvaluateTable(Gas::NaturalGas, at3550, model, Pd, Ps);
        }
    }
    const double vthA = CalcRotorDisplacement("A", model, speed);
    const double vthO = CalcRotorDisplacement("O", model, speed);
    // A known frame without the rotor length has no displacement, and so no efficiency.
    if (vthO == 0) return 0;
    return checked::Finite(value * checked::Div(vthA, vthO));
}

}  // namespace verko::screwcalc
