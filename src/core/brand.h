#pragma once

// The maker's identity on the web, in one place: the About tab opens the site,
// the start-up gives the domain to Qt (it names the settings folders on some
// platforms, so it must not change casually).
namespace Brand {

inline constexpr char organisationDomain[] = "veltra-imaging.com";
inline constexpr char webSite[] = "https://www.veltra-imaging.com";

} // namespace Brand
