# The files an install puts under its prefix (here /usr), one a line, in
# byte order; shared by the install and package checks. Sourced.
#   installed_files [ruvo-count|ruvo]   (none: both packages' files)
# The metainfo is named after the AppStream id in $appstream_id.
installed_sizes="16 32 48 64 128 256"
installed_files() {
    {
        if [ "${1:-ruvo-count}" = ruvo-count ]; then
            echo usr/bin/ruvo-count
            echo usr/share/man/man1/ruvo-count.1.gz
            echo usr/share/bash-completion/completions/ruvo-count
            echo usr/share/zsh/site-functions/_ruvo-count
            echo usr/share/fish/vendor_completions.d/ruvo-count.fish
            echo usr/share/doc/ruvo-count/changelog.gz
            echo usr/share/doc/ruvo-count/copyright
        fi
        if [ "${1:-ruvo}" = ruvo ]; then
            echo usr/bin/ruvo
            echo usr/share/man/man1/ruvo.1.gz
            echo usr/share/doc/ruvo/changelog.gz
            echo usr/share/doc/ruvo/copyright
            echo usr/share/applications/ruvo.desktop
            echo "usr/share/metainfo/$appstream_id.metainfo.xml"
            echo usr/share/icons/hicolor/scalable/apps/ruvo.svg
            for n in $installed_sizes; do echo "usr/share/icons/hicolor/${n}x${n}/apps/ruvo.png"; done
        fi
    } | LC_ALL=C sort
}
