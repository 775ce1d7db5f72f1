// Nothing to show for this demo.
