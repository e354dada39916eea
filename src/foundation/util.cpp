#include "foundation/util.h"

#include "foundation/number_format.h"

namespace foundation {

std::string Util::FormatLikeMoney(std::int32_t amount) {
    return NumberFormat::Format(static_cast<double>(amount), "#,##0.##", NumberCulture::Invariant());
}

} // namespace foundation
