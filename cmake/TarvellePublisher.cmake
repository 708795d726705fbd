# Who publishes this build: the setting from which every name that the desktop and AppStream need
# comes. The project holds no domain of its own, so none is written into the tree: a publisher
# gives the one it holds, -DTARVELLE_PUBLISHER_DOMAIN=calc.example.net. It gives the application's
# ID, its reverse followed by "tarvelle" (the desktop entry's and the icons' file names, the
# AppStream component id and the Wayland app_id), the AppStream developer id (the reverse alone)
# and the project's page https://DOMAIN/, which the metainfo and the manual pages name, with the
# screenshot at https://DOMAIN/screenshot.png. debian/rules reads it with the Maintainer's address,
# TARVELLE_PUBLISHER_EMAIL (docs/packaging.md).
# Unset, the names are placeholders that no one can own: the domain example.org, which RFC 2606
# keeps for examples (AppStream knows no top-level domain "invalid" and notes an ID under it),
# without the screenshot nor the manual pages' line.
set(TARVELLE_PUBLISHER_DOMAIN "" CACHE STRING
    "The domain that the publisher of this build holds (empty: the placeholder example.org)")

set(label "[a-z0-9]([a-z0-9-]*[a-z0-9])?")
if(TARVELLE_PUBLISHER_DOMAIN AND NOT TARVELLE_PUBLISHER_DOMAIN MATCHES "^${label}(\\.${label})+$")
    message(FATAL_ERROR "TARVELLE_PUBLISHER_DOMAIN '${TARVELLE_PUBLISHER_DOMAIN}' is not a domain "
                        "name in lower case, such as calc.example.net")
endif()
if(TARVELLE_PUBLISHER_DOMAIN)
    set(TARVELLE_PUBLISHER_HOST ${TARVELLE_PUBLISHER_DOMAIN})
else()
    set(TARVELLE_PUBLISHER_HOST example.org)
endif()
# A reverse-DNS ID takes no hyphen and no element that starts with a digit (the rules of the
# desktop entry's and D-Bus names): a hyphen becomes an underscore, and such an element gains one
# in front.
string(REPLACE "." ";" labels ${TARVELLE_PUBLISHER_HOST})
list(REVERSE labels)
list(TRANSFORM labels REPLACE "-" "_")
list(TRANSFORM labels REPLACE "^([0-9])" "_\\1")
list(JOIN labels "." TARVELLE_DEVELOPER_ID)
set(TARVELLE_APP_ID ${TARVELLE_DEVELOPER_ID}.tarvelle)
set(TARVELLE_HOMEPAGE https://${TARVELLE_PUBLISHER_HOST}/)
# The name under which it publishes, whatever its domain: the packages' Maintainer, the metainfo's
# developer and the holder in debian/copyright, whose notice the Windows build's version
# resource and installer repeat.
set(TARVELLE_PUBLISHER_NAME "L'équipe de Tarvelle")
set(TARVELLE_COPYRIGHT "© 2026 ${TARVELLE_PUBLISHER_NAME}")
unset(label)
unset(labels)
