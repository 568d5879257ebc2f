/*
 * Maps each convention to its fixed word; a value outside the three enumerators gives an empty
 * string.
 */
#include "occurrence/guid_occurrence.h"

namespace morvik {

const char* GuidConventionName(GuidConvention convention) {
    switch (convention) {
        case GuidConvention::kText:
            return "text";
        case GuidConvention::kList:
            return "list";
        case GuidConvention::kOle:
            return "ole";
    }
    return "";
}

}  // namespace morvik
