/*
 * Reduces the configured proxy and the user's settings to one plan, returning at the first rule
 * that applies; a plan whose route is never set stays kDirect.
 */
#include "common/proxy_choice.h"

namespace quavio {

ProxyPlan ChooseProxy(const std::wstring& configured, bool automatic_available, const UserProxySettings* user) {
    ProxyPlan plan;
    if (!configured.empty()) {
        plan.route = ProxyRoute::kNamed;
        plan.proxy = configured;
        return plan;
    }
    // A proxy set beside detection or a script does not count as fixed: it yields to the automatic
    // route or, where that is unavailable, becomes the fallback of a lookup.
    const bool fixed = user && !user->proxy.empty() && !user->auto_detect && user->auto_config_url.empty();
    if (automatic_available && !fixed) {
        plan.route = ProxyRoute::kAutomatic;
        return plan;
    }
    if (!user) return plan;
    plan.proxy = user->proxy;
    plan.bypass = user->proxy.empty() ? std::wstring() : user->bypass;
    if (user->auto_detect || !user->auto_config_url.empty()) {
        plan.route = ProxyRoute::kLookup;
        plan.auto_detect = user->auto_detect;
        plan.auto_config_url = user->auto_config_url;
    } else if (!user->proxy.empty()) {
        plan.route = ProxyRoute::kNamed;
    }
    return plan;
}

}  // namespace quavio
