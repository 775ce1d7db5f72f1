/*
 * Holds the single explicit instantiation that the header's extern template declarations rely on.
 */
#include "MvcLogicalPart.h"

namespace skarven::foundation {

template class ILogCoordinatesImpl<CMvcLogicalPart<MvcVisualPart>>;
template class CMvcLogicalPart<MvcVisualPart>;

} // namespace skarven::foundation
