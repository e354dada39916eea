/*
 * Ties the three text members of a push channel to their JSON keys. ServerId goes under "db", so
 * key and member name differ there. Equality compares the members and does not involve this table.
 */
#include "network/server_socket_channel.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerSocketChannel>& ServerSocketChannel::JsonFields() {
    using JsonRules::Dv;
    using S = ServerSocketChannel;
    static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                      .Field("name", &S::Name, Dv<std::optional<std::string>>())
                                                      .Field("db", &S::ServerId, Dv<std::optional<std::string>>())
                                                      .Field("pool", &S::Pool, Dv<std::optional<std::string>>());
    return fields;
}

} // namespace network
